/*
 * Spoils the stored files of a home directory in various ways and checks which of them later saves
 * rewrite. The parameterised test stores four known files, makes one unreadable, and expects
 * FormCreate to throw a PlatformError while the session stays usable for a calculation and a
 * close. Fingerprints taken before and after then tell kept files from saved ones. Two further
 * tests cover a settings file without read permission and the return to normal saving after a
 * successful load. The last one plants temporary files named after a dead and a running process
 * and checks which of them a save clears away.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "sandbox.h"
#include "unprivileged.h"
#include "variants/program_settings.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"

// A home variant that cannot be read whole at start: the window opens, the player is told,
// and whatever it could not read is still there, byte for byte, after calculations and the
// close; what it did read is saved as usual.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::ReadFileBytes;
using test::Sandbox;
using test::WriteFileBytes;

// Catches PlatformError alone, so an exception of another type still escapes and fails the test.
// An empty result means that the action ran to its end.
std::optional<PlatformError> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& e) {
        return e;
    }
    return std::nullopt;
}

// A file's kind, size and first bytes: all that can be compared of a file of a terabyte.
std::string Fingerprint(const fs::path& file) {
    // The link itself is examined, not its target, so a link to /dev/zero gives "other" and is
    // never read. The pipe check must also come before the open, since opening a pipe that has no
    // writer would block the test.
    const fs::file_status status = fs::symlink_status(file);
    if (fs::is_fifo(status)) return "fifo";
    if (!fs::is_regular_file(status)) return "other";
    std::ifstream in(file, std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes yields just what was read: the stored note of 13 bytes becomes
    // "13:" followed by its text.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return std::to_string(fs::file_size(file)) + ":" + head;
}

// The order matters: the parameterised test expects files before the failing index to be saved,
// and those from it onwards to be kept.
const char* const Files[] = {"Kvorn_1.ini", "NOTE.txt", "Result.txt", "COL_CAP.txt"};

void StoreVariant(const fs::path& home) {
    WriteFileBytes(home / "Kvorn_1.ini", "[CONST]\r\nGAME=stored\r\nPOP=1000\r\n");
    WriteFileBytes(home / "NOTE.txt", "stored note\r\n");
    WriteFileBytes(home / "Result.txt", "stored table\r\n");
    WriteFileBytes(home / "COL_CAP.txt", "ON 3 COL = 1\r\n");
}

// Sets the length to 2^40 bytes without writing that much data. The shift needs the wide type, as
// it would overflow an int.
void MakeHuge(const fs::path& file) { fs::resize_file(file, std::uintmax_t{1} << 40); }
void MakePipe(const fs::path& file) {
    // The stored file has to go first, because mkfifo fails on a path that exists.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
}
void MakeDirectory(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}
void MakeLinkToZeros(const fs::path& file) {
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
}

struct UnreadCase {
    const char* name;
    std::size_t failing;  // index in Files
    std::function<void(const fs::path&)> spoil;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

class UnreadFilesAreKept : public testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadFilesAreKept, ThroughCalculationsAndTheClose) {
    const UnreadCase& c = GetParam();
    Sandbox box("h\xC3\xBC");
    StoreVariant(box.Home());
    const fs::path failing = box.Home() / Files[c.failing];
    c.spoil(failing);
    std::vector<std::string> before;
    // Taken after the spoiling, so "kept" means that the pipe, directory, link or huge file itself
    // is still there.
    for (const char* name : Files) before.push_back(Fingerprint(box.Home() / name));

    ClockedSession t;
    const std::optional<PlatformError> error =
        ErrorOf([&] { FormCreate(t.session, box.Executable()); });
    ASSERT_TRUE(error);
    // The window shows the real name; the CP1251 text has "?" for the "ü".
    EXPECT_EQ(error->File(), failing);
    EXPECT_EQ(error->After(), KeptFilesNote);
    EXPECT_EQ(std::string(error->what()),
              "Cannot open file " + Cp1251FromPath(failing) + KeptFilesNote);
    EXPECT_NE(std::string(error->what()).find("/h?/"), std::string::npos);
    // The new values make the saved settings and note differ from the stored ones, so a rewrite
    // shows in the fingerprints.
    t.form.EditPop().SetText("500");
    t.form.MemoNote().SetLines({"new note"});
    EXPECT_FALSE(ErrorOf([&] { SpeedButton1Click(t.session); }));
    EXPECT_FALSE(ErrorOf([&] { FormCloseQuery(t.session); }));

    for (std::size_t i = 0; i < std::size(Files); ++i) {
        const std::string now = Fingerprint(box.Home() / Files[i]);
        // With failing = 2, Kvorn_1.ini and NOTE.txt must have changed while Result.txt and
        // COL_CAP.txt stay. With failing = 0 all four stay, even the three that are readable.
        if (i >= c.failing) {
            EXPECT_EQ(now, before[i]) << Files[i] << " was not read and must stay";
        } else {
            EXPECT_NE(now, before[i]) << Files[i] << " was read and is saved";
        }
    }
    // When the settings file is the failing one it may be a pipe or an endless device, so its
    // content is not read here.
    if (c.failing > 0) {
        EXPECT_NE(ReadFileBytes(box.Home() / "Kvorn_1.ini").find("POP=500"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadFilesAreKept,
                         testing::Values(UnreadCase{"SettingsFileTooLarge", 0, MakeHuge},
                                         UnreadCase{"SettingsFileIsAPipe", 0, MakePipe},
                                         UnreadCase{"SettingsFileIsADirectory", 0, MakeDirectory},
                                         UnreadCase{"SettingsFileLinksToADevice", 0,
                                                    MakeLinkToZeros},
                                         UnreadCase{"NoteTooLarge", 1, MakeHuge},
                                         UnreadCase{"TableIsAPipe", 2, MakePipe},
                                         UnreadCase{"ScriptTooLarge", 3, MakeHuge},
                                         UnreadCase{"ScriptIsAPipe", 3, MakePipe}),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file the player may not read (root reads anything: the start is tried without
// privilege) is no settings file of the defaults: the window says so and never writes over it.
TEST(UnreadFilesAreKept, SettingsFileWithoutReadPermission) {
    Sandbox box;
    StoreVariant(box.Home());
    const fs::path ini = box.Home() / "Kvorn_1.ini";
    fs::permissions(ini, fs::perms::none, fs::perm_options::replace);
    test::RunUnprivileged(box.Root(), [&] {
        ClockedSession t;
        // Remembered before the failed start, to compare with the field afterwards.
        const std::string game = t.form.Edit2().Text();
        const std::optional<PlatformError> error =
            ErrorOf([&] { FormCreate(t.session, box.Executable()); });
        ASSERT_TRUE(error);
        EXPECT_EQ(std::string(error->what()), "Cannot open file " + ini.string() + KeptFilesNote);
        EXPECT_EQ(t.form.Edit2().Text(), game) << "nothing was set, not even the defaults";
        EXPECT_FALSE(ErrorOf([&] { SpeedButton1Click(t.session); }));
        EXPECT_FALSE(ErrorOf([&] { FormCloseQuery(t.session); }));
        EXPECT_EQ(ReadFileBytes(box.Home() / "NOTE.txt"), "stored note\r\n") << "kept too";
    });
    // Gives read permission back so that the check below also works when the tests do not run as
    // root.
    fs::permissions(ini, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(ReadFileBytes(ini), "[CONST]\r\nGAME=stored\r\nPOP=1000\r\n");
}

// Once the home directory loads again, its files are saved again.
TEST(UnreadFilesAreKept, UntilTheirDirectoryLoads) {
    Sandbox box;
    StoreVariant(box.Home());
    MakePipe(box.Home() / "COL_CAP.txt");
    ClockedSession t;
    EXPECT_TRUE(ErrorOf([&] { FormCreate(t.session, box.Executable()); }));
    // The pipe is removed first, as opening it for writing without a reader would block.
    fs::remove(box.Home() / "COL_CAP.txt");
    WriteFileBytes(box.Home() / "COL_CAP.txt", "ON 4 COL = 2\r\n");
    // Prepares the dialog's answer before SpeedButton2Click, which then loads the home directory,
    // now readable throughout.
    t.form.VariantDialogInMemory().Answer = true;
    t.form.VariantDialogInMemory().Current = box.Home();
    SpeedButton2Click(t.session);
    t.form.Memo2().SetLines({"ON 5 COL = 3"});
    FormCloseQuery(t.session);
    // Had the file still been held back after the load, it would read "ON 4 COL = 2" here.
    EXPECT_EQ(ReadFileBytes(box.Home() / "COL_CAP.txt"), "ON 5 COL = 3\r\n");
}

// A save first removes the temporary files that killed saves left in its directory.
TEST(SaveVariant, RemovesTheTemporaryFilesOfEndedProcesses) {
    Sandbox box;
    // The child ends at once and is reaped, which leaves a process number that no longer belongs
    // to a running process. Using _exit keeps the child from running the test program's exit
    // handlers.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // The parent of the test process is still running, so its number stands for a save in progress
    // in another process.
    const std::string parent = std::to_string(::getppid());
    // With 4321 as the dead process, the first name is "Kvorn_1.ini.4321-0.tmp": target file,
    // process number, then a counter.
    const fs::path stale[] = {box.Home() / ("Kvorn_1.ini." + dead + "-0.tmp"),
                              box.Home() / ("Result.txt." + dead + "-4.tmp")};
    const fs::path live = box.Home() / ("NOTE.txt." + parent + "-0.tmp");
    // The player's own files, of names the program does not write there.
    const fs::path players[] = {box.Home() / "notes.2024-12.tmp", box.Home() / "IMG.20231224-1.tmp",
                                box.Home() / ("notes." + dead + "-0.tmp")};
    for (const fs::path& file : stale) WriteFileBytes(file, "half a save");
    for (const fs::path& file : players) WriteFileBytes(file, "the player's");
    WriteFileBytes(live, "a save in progress");

    ClockedSession t;
    SaveVariant(t.session, box.HomeDir());
    for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : players) EXPECT_EQ(ReadFileBytes(file), "the player's") << file;
    // Its name has the same form as the stale ones, and the running process is what spares it.
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(box.Home() / "Kvorn_1.ini"));
}

}  // namespace
}  // namespace kvorn
