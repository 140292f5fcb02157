/*
 * Runs IniWriteString, WriteTextLines and WriteFileAtomically in places where writing must fail.
 * Each FailureCase prepares such a place in the test's TempDir and names the target file; the
 * shared test body then notes the directory's content, tries the three writers, lifts the limits
 * and compares. The Environment carries what a preparation leaves behind: mounts to keep, limits
 * to undo, and whether the writes must run without privilege. Two single tests add an unchanged
 * value on a read-only file system and a good file beside a failed write.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "encoding/platform_error.h"
#include "scratch_mount.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "temp_dir.h"
#include "unprivileged.h"

// Writes that cannot be carried out fail with the file's name in the message, keep the old
// file whole and leave no other file behind, whichever writer meets the failure.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::RunUnprivileged;
using test::ScratchMount;
using test::TempDir;
using test::WriteFileBytes;

const std::string OldSettings = "[CONST]\r\nGAME=old\r\n";
// 204 characters, so that the new content passes the 100-byte limit of WriteCutShort, while the 19
// bytes of OldSettings stay below it.
const std::string NewValue = "new " + std::string(200, 'n');

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty set instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        names.insert(entry.path().string());
    }
    return names;
}

// Prepares a place where writing fails; gives the file name, or "" and the reason in `why`
// when the system cannot show the failure. Mounts it makes stay until the test ends;
// `afterWrites` lifts limits as soon as the writes have been tried; `unprivileged` has the
// writes tried by a user without privilege over files (root writes read-only files).
struct Environment {
    const TempDir& dir;
    std::string why;
    std::vector<std::shared_ptr<ScratchMount>> mounts;
    std::function<void()> afterWrites;
    bool unprivileged = false;
};

struct FailureCase {
    const char* name;
    std::function<std::string(Environment&)> prepare;
};
// Failing cases print their name only.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::string WithOldFile(const std::string& file) {
    WriteFileBytes(file, OldSettings);
    return file;
}

class WriteFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(WriteFailureTest, ReportsAndKeepsTheOldFile) {
    // The order of these locals matters: they are destroyed in reverse, so limits are lifted
    // first, then env drops its mounts, and dir goes last, no longer covered by a mount.
    TempDir dir;
    Environment env{dir, {}, {}, {}};
    const std::string file = GetParam().prepare(env);
    ASSERT_FALSE(file.empty()) << env.why;
    // Lifts the limits once: the call clears afterWrites, so the destructor does nothing after the
    // explicit call below, yet still restores them if an exception leaves the test early.
    struct LiftLimits {
        Environment& env;
        void operator()() {
            if (env.afterWrites) env.afterWrites();
            env.afterWrites = nullptr;
        }
        ~LiftLimits() { (*this)(); }
    } liftLimits{env};
    const bool existed = fs::is_regular_file(file);
    // Taken after the preparation, so that what it made, such as the filler, counts as present
    // before.
    const std::set<std::string> before = Listing(dir.Path());

    // One callable, so that the same attempts run either directly or through RunUnprivileged. The
    // two throwing writers word their messages differently; WriteFileAtomically reports by its
    // result.
    const auto tryWrites = [&file] {
        try {
            IniWriteString(file, "CONST", "GAME", NewValue);
            ADD_FAILURE() << "IniWriteString did not fail";
        } catch (const PlatformError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + file);
        }
        try {
            WriteTextLines(file, {"new text", NewValue});
            ADD_FAILURE() << "WriteTextLines did not fail";
        } catch (const PlatformError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot create file " + file);
        }
        EXPECT_FALSE(WriteFileAtomically(file, NewValue));
    };
    if (env.unprivileged) {
        RunUnprivileged(dir.Path(), tryWrites);
    } else {
        tryWrites();
    }

    // Lifted before the checks, so that a report of a mismatch written to a file is not itself cut
    // by the size limit.
    liftLimits();
    if (existed) {
        EXPECT_EQ(ReadFileBytes(file), OldSettings);
    }
    EXPECT_EQ(Listing(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    testing::Values(
        FailureCase{"MissingDirectory",
                    [](Environment& env) { return env.dir.Dir() + "missing/Kvorn_1.ini"; }},
        FailureCase{"DirectoryIsAFile",
                    [](Environment& env) {
                        WriteFileBytes(env.dir.Path() / "plain", "x");
                        return env.dir.Dir() + "plain/Kvorn_1.ini";
                    }},
        FailureCase{"NameIsADirectory",
                    [](Environment& env) {
                        fs::create_directory(env.dir.Path() / "Kvorn_1.ini");
                        return env.dir.Dir() + "Kvorn_1.ini";
                    }},
        FailureCase{"ReadOnlyDirectory",
                    [](Environment& env) -> std::string {
                        env.unprivileged = true;
                        const std::string file = WithOldFile(env.dir.Dir() + "Kvorn_1.ini");
                        // This comes last, because an ordinary user could not create the old file
                        // once the directory has lost its write bit.
                        fs::permissions(env.dir.Path(),
                                        fs::perms::owner_read | fs::perms::owner_exec);
                        return file;
                    }},
        FailureCase{"ReadOnlyFile",
                    [](Environment& env) -> std::string {
                        env.unprivileged = true;
                        const std::string file = WithOldFile(env.dir.Dir() + "Kvorn_1.ini");
                        // The directory's mode is left alone. A rename over the file asks for the
                        // directory's permission, not the file's, so this case demands that the
                        // writers respect the file's own mode.
                        fs::permissions(file, fs::perms::owner_read);
                        return file;
                    }},
        FailureCase{"ReadOnlyFileSystem",
                    [](Environment& env) -> std::string {
                        auto mount = std::make_shared<ScratchMount>();
                        // The mount covers the TempDir, so it has to come before the old file,
                        // which would otherwise be hidden beneath it. On failure the empty name
                        // stops the test and why holds the reason.
                        if (!mount->Mount(env.dir.Path().string(), "size=64k", env.why)) return "";
                        const std::string file = WithOldFile(env.dir.Dir() + "Kvorn_1.ini");
                        if (!mount->MakeReadOnly()) {
                            env.why = "cannot remount read-only";
                            return "";
                        }
                        // Keeps the mount alive: with the last pointer gone, the destructor would
                        // unmount it and uncover the writable directory.
                        env.mounts.push_back(mount);
                        return file;
                    }},
        FailureCase{"DiskFull",
                    [](Environment& env) -> std::string {
                        auto mount = std::make_shared<ScratchMount>();
                        if (!mount->Mount(env.dir.Path().string(), "size=64k", env.why)) return "";
                        const std::string file = WithOldFile(env.dir.Dir() + "Kvorn_1.ini");
                        std::ofstream filler(env.dir.Path() / "filler", std::ios::binary);
                        // Blocks are flushed one by one until the 64k are used up; at most 16 fit.
                        // A failed flush leaves the stream bad, and the next write then ends the
                        // loop.
                        const std::string block(4096, 'f');
                        while (filler.write(block.data(), block.size())) filler.flush();
                        env.mounts.push_back(mount);
                        return file;
                    }},
        FailureCase{"WriteCutShort",
                    // The file size limit stops a write part of the way, as a disk that
                    // fills up during the write would.
                    [](Environment& env) {
                        const std::string file = WithOldFile(env.dir.Dir() + "Kvorn_1.ini");
                        rlimit old{};
                        ::getrlimit(RLIMIT_FSIZE, &old);
                        // The default action of SIGXFSZ ends the process; with the signal ignored,
                        // the oversized write returns an error instead.
                        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
                        rlimit limited = old;
                        // Just the soft limit is lowered, so it can be raised again without
                        // privilege.
                        limited.rlim_cur = 100;
                        ::setrlimit(RLIMIT_FSIZE, &limited);
                        env.afterWrites = [old, previousHandler] {
                            ::setrlimit(RLIMIT_FSIZE, &old);
                            std::signal(SIGXFSZ, previousHandler);
                        };
                        return file;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// An unchanged value is not written again, but a place that cannot be written still says so.
TEST(WriteFailure, UnchangedValueOnReadOnlyFileSystemStillFails) {
    TempDir dir;
    ScratchMount mount;
    std::string why;
    ASSERT_TRUE(mount.Mount(dir.Path().string(), "size=64k", why)) << why;
    const std::string file = dir.Dir() + SettingsFileName;
    WriteFileBytes(file, OldSettings);
    ASSERT_TRUE(mount.MakeReadOnly());
    // The stored value is already "old", so a writer that returned early on equal values would
    // wrongly succeed here.
    EXPECT_THROW(IniWriteString(file, "CONST", "GAME", "old"), PlatformError);
    EXPECT_EQ(ReadFileBytes(file), OldSettings);
}

TEST(WriteFailure, ErrorEndsOnlyTheFailedWrite) {
    TempDir dir;
    const std::string good = dir.Dir() + SettingsFileName;
    const std::string bad = dir.Dir() + "gone/" + SettingsFileName;
    IniWriteString(good, "CONST", "GAME", "first");
    EXPECT_THROW(IniWriteString(bad, "CONST", "GAME", "second"), PlatformError);
    EXPECT_EQ(IniReadString(good, "CONST", "GAME", ""), "first");
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));  // the directory is never created
}

}  // namespace
}  // namespace kvorn
