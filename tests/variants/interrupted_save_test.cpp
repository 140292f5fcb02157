#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "golden_tree.h"
#include "sandbox.h"
#include "settings/files.h"
#include "variants/variant_store.h"

// A save killed at any moment leaves every file of the variant whole: each text file is the
// old or the new version, and the settings file holds every key with one of its two values.
namespace kvorn {
namespace {

using test::ClockedSession;
using test::ReadFileBytes;
using test::TempDir;

const char* const Keys[] = {"GAME", "TURN", "PLANET", "PLANET_NAME", "VARIANT", "SIZE",
                            "RES",  "POP",  "COL",    "IND",         "CAP"};

// Version 0 or 1 of a variant, with memos long enough that a write takes a while.
void FillVersion(MainForm& f, int version) {
    const std::string tag = version == 0 ? "old" : "new";
    for (TextControl* field : {&f.Edit2(), &f.EditNameP(), &f.EditSize(), &f.EditRes(),
                               &f.EditPop(), &f.EditCOL(), &f.EditIND(), &f.EditCAP()}) {
        field->SetText(tag);
    }
    for (SpinEdit* spin : {&f.SETurn(), &f.SEPlanet(), &f.SEVar()}) spin->SetValue(version + 10);
    std::vector<std::string> lines(4000, std::string(60, version == 0 ? 'o' : 'n'));
    f.Memo1().SetLines(lines);
    f.Memo2().SetLines(lines);
    lines.resize(2000);
    f.MemoNote().SetLines(lines);
}

TEST(InterruptedSave, EveryFileIsTheOldOrTheNewVersion) {
    // The two versions as they stand on disk when a save runs to its end.
    TempDir reference[2];
    for (int v = 0; v < 2; ++v) {
        ClockedSession t;
        FillVersion(t.form, v);
        SaveVariant(t.session, reference[v].Dir());
    }
    auto keyValue = [](const TempDir& dir, const char* key) {
        return IniReadString(dir.Dir() + SettingsFileName, "CONST", key, "<missing>");
    };

    for (int round = 0; round < 16; ++round) {
        TempDir dir;
        test::CopyTree(reference[0].Path(), dir.Path());
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ClockedSession t;
            for (int v = 1;; v ^= 1) {
                FillVersion(t.form, v);
                try {
                    SaveVariant(t.session, dir.Dir());
                } catch (...) {
                    _exit(3);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(700 + round * 900));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        for (const char* name : {"NOTE.txt", "COL_CAP.txt", "Result.txt"}) {
            const std::string bytes = ReadFileBytes(dir.Path() / name);
            const bool isOld = bytes == ReadFileBytes(reference[0].Path() / name);
            const bool isNew = bytes == ReadFileBytes(reference[1].Path() / name);
            EXPECT_TRUE(isOld || isNew) << name << " is neither version, round " << round;
        }
        for (const char* key : Keys) {
            const std::string value = keyValue(dir, key);
            EXPECT_TRUE(value == keyValue(reference[0], key) ||
                        value == keyValue(reference[1], key))
                << key << "=" << value << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace kvorn
