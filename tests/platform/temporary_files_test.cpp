#include "platform/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "unprivileged.h"

// The temporary files that a killed save leaves behind.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFileBytes;

TEST(TemporaryFiles, TheOwnerIsReadFromTheNameOnly) {
    struct Case {
        const char* name;
        std::optional<std::uintmax_t> owner;
    };
    // The id is the run of digits between the last dot before the dash and the dash itself, so
    // "#12(game1).txt.7-15.tmp" gives 7. Both numbers and a name before them are required.
    const Case cases[] = {
        {"Kvorn_1.ini.1234-0.tmp", 1234},
        {"#12(game1).txt.7-15.tmp", 7},
        {"a.1-2.tmp", 1},
        {".1-2.tmp", std::nullopt},
        {"Kvorn_1.ini.12a-0.tmp", std::nullopt},
        {"Kvorn_1.ini.1234.tmp", std::nullopt},
        {"Kvorn_1.ini.-0.tmp", std::nullopt},
        {"Kvorn_1.ini.1234-.tmp", std::nullopt},
        {"Kvorn_1.ini.1234-0.tmp.bak", std::nullopt},
        {"notes.tmp", std::nullopt},
        {"Kvorn_1.ini1234-0.tmp", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TemporaryFileOwner(c.name), c.owner) << c.name;
    // A round trip keeps the writer and the reader of these names in agreement: a change to the
    // format on one side alone fails here.
    EXPECT_EQ(TemporaryFileOwner(TemporaryFileFor("/v/Kvorn_1.ini", 3)),
              static_cast<std::uintmax_t>(::getpid()));
}

// The id of a process that has ended.
std::uintmax_t EndedProcess() {
    // The wait reaps the child; until then it would linger as a zombie whose id still exists.
    // _exit keeps the child from running the exit handlers and flushing the buffers it copied from
    // the test.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uintmax_t>(child);
}

// Only the program's own temporary files go: those of the names it writes in the
// directory (a long name in its shortened form), of a process that has ended. The player's
// files of a similar look stay, whatever number their name holds.
TEST(TemporaryFiles, OnlyTheProgramsOwnOfEndedProcessesAreRemoved) {
    TempDir dir;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());
    // 230 + 10 = 240 bytes, over the 200 at which the name is cut, so only the cut form counts as
    // the program's own.
    const std::string longReport = std::string(230, 'x') + "(game).txt";
    const std::vector<fs::path> written = {"Kvorn_1.ini", "NOTE.txt",       "Result.txt",
                                           "COL_CAP.txt", "#12(game1).txt", longReport};
    const std::vector<std::string> stale = {
        "Kvorn_1.ini." + dead + "-0.tmp", "NOTE.txt." + dead + "-12.tmp",
        "#12(game1).txt." + dead + "-3.tmp", longReport.substr(0, 200) + "." + dead + "-1.tmp"};
    // "NOTE.txt.bak" and "OLD_NOTE.txt" hold a written name at one end: the whole name must match,
    // not a prefix or suffix.
    const std::vector<std::string> kept = {"Result.txt." + alive + "-0.tmp",
                                           "COL_CAP.txt." + std::to_string(::getpid()) + "-1.tmp",
                                           "notes.2024-12.tmp",
                                           "IMG.20231224-1.tmp",
                                           "notes." + dead + "-0.tmp",
                                           "NOTE.txt.bak." + dead + "-0.tmp",
                                           "OLD_NOTE.txt." + dead + "-0.tmp",
                                           "#13(game1).txt." + dead + "-0.tmp",
                                           longReport + "." + dead + "-1.tmp",
                                           "NOTE.txt." + dead + "-0.tmp.old",
                                           "report.tmp",
                                           "Kvorn_1.ini"};
    for (const auto& name : stale) WriteFileBytes(dir.Path() / name, "half");
    for (const auto& name : kept) WriteFileBytes(dir.Path() / name, "mine");
    fs::create_directory(dir.Path() / ("NOTE.txt." + dead + "-1.tmp"));
    // The link leads to an existing plain file, so a check that followed it would take it for a
    // stale one.
    fs::create_symlink("Kvorn_1.ini", dir.Path() / ("Result.txt." + dead + "-0.tmp"));

    RemoveStaleTemporaryFiles(dir.Path(), written);

    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.Path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.Path() / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir.Path() / ("NOTE.txt." + dead + "-1.tmp")));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / ("Result.txt." + dead + "-0.tmp")));
}

// A process of another user cannot be signalled, not even to ask whether it runs: it still
// does, and its temporary file is half a save in progress. Only the ended one's goes.
TEST(TemporaryFiles, ThoseOfAnotherUsersRunningProcessStay) {
    ASSERT_EQ(::geteuid(), 0u) << "two users need root (as in CI)";
    TempDir dir;
    // This process runs as root; the child that removes runs as another user.
    const std::string running = "Kvorn_1.ini." + std::to_string(::getpid()) + "-0.tmp";
    const std::string ended = "NOTE.txt." + std::to_string(EndedProcess()) + "-0.tmp";
    WriteFileBytes(dir.Path() / running, "half");
    WriteFileBytes(dir.Path() / ended, "half");
    test::RunUnprivileged(dir.Path(), [&dir, &running, &ended] {
        RemoveStaleTemporaryFiles(dir.Path(), {"Kvorn_1.ini", "NOTE.txt"});
        EXPECT_TRUE(fs::exists(dir.Path() / running));
        EXPECT_FALSE(fs::exists(dir.Path() / ended));
    });
}

}  // namespace
}  // namespace kvorn
