#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../settings/scratch_mount.h"
#include "encoding/platform_error.h"
#include "golden_tree.h"
#include "sandbox.h"
#include "variants/variant_store.h"

// A save is one set: every file of it is written before any takes its place, so a save that
// fails part way leaves the variant as the last whole save left it, all four files.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::ReadTree;
using test::TempDir;

// A stored variant whose every file says "old", then a session that says "new" everywhere.
void FillVersion(MainForm& f, const std::string& tag, std::size_t tableLines = 3) {
    f.Edit2().SetText(tag);
    f.EditNameP().SetText(tag);
    f.MemoNote().SetLines({tag + " note"});
    f.Memo2().SetLines({"ON 1 COL = 1; " + tag});
    f.Memo1().SetLines(std::vector<std::string>(tableLines, tag + " table"));
}

std::map<std::string, std::string> SavedOld(const fs::path& dir) {
    ClockedSession t;
    FillVersion(t.form, "old");
    SaveVariant(t.session, dir);
    return ReadTree(dir);
}

void ExpectFailure(Session& s, const fs::path& dir, const std::string& message) {
    try {
        SaveVariant(s, dir);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// A link that leads nowhere where the note should go: the settings file, written first, and
// the script and the table stay the old ones too.
TEST(OneSaveOneSet, ADanglingNoteLinkChangesNoFile) {
    TempDir dir;
    const auto old = SavedOld(dir.Path());
    fs::remove(dir.Path() / "NOTE.txt");
    fs::create_symlink("gone/NOTE.txt", dir.Path() / "NOTE.txt");

    ClockedSession t;
    FillVersion(t.form, "new");
    ExpectFailure(t.session, dir.Path(), "Cannot create file " + dir.Dir() + "NOTE.txt");
    auto expected = old;
    expected.erase("NOTE.txt");
    EXPECT_EQ(ReadTree(dir.Path()), expected) << "every other file is the old one, none left over";
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "NOTE.txt"));
}

// A disk that fills up while the table is written, the last file of the set: the new settings
// file, note and script are written by then, and none of them takes the old one's place.
TEST(OneSaveOneSet, AFullDiskChangesNoFile) {
    TempDir dir;
    test::ScratchMount disk;
    std::string why;
    ASSERT_TRUE(disk.Mount(dir.Path().string(), "size=64k", why)) << why;
    const auto old = SavedOld(dir.Path());

    ClockedSession t;
    FillVersion(t.form, "new", 20000);
    ExpectFailure(t.session, dir.Path(), "Cannot create file " + dir.Dir() + "Result.txt");
    EXPECT_EQ(ReadTree(dir.Path()), old) << "the old set whole, no temporary file left";

    // With room again the same save goes through whole.
    FillVersion(t.form, "new", 3);
    SaveVariant(t.session, dir.Path());
    EXPECT_NE(ReadTree(dir.Path()).at("NOTE.txt").find("new note"), std::string::npos);
}

}  // namespace
}  // namespace kvorn
