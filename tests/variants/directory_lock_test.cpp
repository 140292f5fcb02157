#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "golden_tree.h"
#include "platform/file_system.h"
#include "sandbox.h"
#include "settings/files.h"
#include "variants/program_settings.h"
#include "variants/variant_store.h"

// What the directory lock is for: copies of the program that save into one directory follow
// each other, a load never sees parts of two saves, and no one who cannot write the directory
// can hold it; a wait for it has an end.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::ReadFileBytes;
using test::ReadTree;
using test::Sandbox;
using test::TempDir;

constexpr const char* BusyText = " is being saved by another program";

// A pipe whose two ends are closed with the object.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (fds[0] >= 0) ::close(fds[0]);
        fds[0] = -1;
    }
    void CloseWrite() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    // Blocks until a byte comes or every writer has closed its end.
    bool Wait() {
        char byte = 0;
        return ::read(fds[0], &byte, 1) == 1;
    }
    void Signal() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    int fds[2] = {-1, -1};
};

// Another process that holds `dir`'s lock, taken as a save takes it, until the object ends.
// `asUser` runs that process as another user first (root only).
class LockHolder {
  public:
    explicit LockHolder(const fs::path& dir, const passwd* asUser = nullptr) {
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            ready_.CloseRead();
            release_.CloseWrite();
            if (asUser && (::setgroups(0, nullptr) != 0 || ::setgid(asUser->pw_gid) != 0 ||
                           ::setuid(asUser->pw_uid) != 0)) {
                ::_exit(2);
            }
            try {
                const DirectoryLock lock(dir, DirectoryLock::Kind::Exclusive,
                                         std::chrono::seconds(10));
                ready_.Signal();
                release_.Wait();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        ready_.CloseWrite();
        release_.CloseRead();
        EXPECT_TRUE(ready_.Wait()) << "the holding process did not get as far as the lock";
    }
    ~LockHolder() { EXPECT_EQ(Release(), 0); }
    // Lets go; the holder's exit code.
    int Release() {
        if (child_ <= 0) return exitCode_;
        release_.CloseWrite();
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = 0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return exitCode_;
    }

  private:
    Pipe ready_, release_;
    pid_t child_ = 0;
    int exitCode_ = 0;
};

// Every file of the variant says `tag` ("old", "new", a number).
void FillPrefixedVersion(MainForm& f, const std::string& tag, std::size_t lines = 3) {
    f.Edit2().SetText("G" + tag);
    f.EditNameP().SetText("P" + tag);
    f.MemoNote().SetLines(std::vector<std::string>(lines, "note " + tag));
    f.Memo2().SetLines({"ON 1 COL = 1; " + tag});
    f.Memo1().SetLines(std::vector<std::string>(lines, "table " + tag));
}

void SaveVersion(const fs::path& dir, const std::string& tag) {
    ClockedSession t;
    FillPrefixedVersion(t.form, tag);
    SaveVariant(t.session, dir);
}

std::string DirText(const TempDir& dir) { return dir.Path().string(); }

TEST(DirectoryLock, HeldElsewhereALoadAndASaveFailAfterTheWait) {
    TempDir dir;
    SaveVersion(dir.Path(), "old");
    const auto before = ReadTree(dir.Path());
    LockHolder holder(dir.Path());

    ClockedSession t;
    t.session.State.LockWait = std::chrono::milliseconds(20);
    try {
        LoadVariant(t.session, dir.Dir());
        ADD_FAILURE() << "the load did not fail";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), DirText(dir) + BusyText);
    }
    EXPECT_EQ(t.session.State.KeptFiles.size(), 4u) << "no file was read: all are kept";
    t.session.State.KeptFiles.clear();
    FillPrefixedVersion(t.form, "new");
    try {
        SaveVariant(t.session, dir.Dir());
        ADD_FAILURE() << "the save did not fail";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), DirText(dir) + BusyText);
    }
    EXPECT_EQ(holder.Release(), 0);
    EXPECT_EQ(ReadTree(dir.Path()), before) << "nothing written, the lock's file gone";

    // Once it is free, the same session loads and saves there.
    LoadVariant(t.session, dir.Dir());
    EXPECT_EQ(t.form.Edit2().Text(), "Gold");
    SaveVariant(t.session, dir.Dir());
}

// A start whose home is held too long opens the window all the same, says why, and keeps
// the home files: the close does not write over them.
TEST(DirectoryLock, AStartThatCannotLoadKeepsTheHomeFiles) {
    Sandbox box;
    SaveVersion(box.Home(), "old");
    const auto before = ReadTree(box.Home());
    ClockedSession t;
    t.session.State.LockWait = std::chrono::milliseconds(20);
    {
        LockHolder holder(box.Home());
        try {
            FormCreate(t.session, box.Executable());
            ADD_FAILURE() << "no error at start";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()),
                      box.Home().string() + BusyText + std::string(KeptFilesNote));
        }
    }
    EXPECT_EQ(t.session.State.HomeDir.string(), box.HomeDir());
    FillPrefixedVersion(t.form, "new");
    FormCloseQuery(t.session);
    EXPECT_EQ(ReadTree(box.Home()), before);
}

// Another user who may read the directory but not write it, and who tries to hold it the
// old way (a lock on the directory itself) and the program's way, holds up no save: he
// loads without the lock, and leaves no file of it.
TEST(DirectoryLock, AUserWhoCannotWriteTheDirectoryCannotHoldIt) {
    ASSERT_EQ(::geteuid(), 0u) << "two users need root (as in CI)";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    SaveVersion(dir.Path(), "old");

    Pipe ready, release;
    std::fflush(nullptr);
    const pid_t other = ::fork();
    if (other == 0) {
        ready.CloseRead();
        release.CloseWrite();
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0) {
            ::_exit(2);
        }
        const int fd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(4);
        try {
            const DirectoryLock lock(dir.Path(), DirectoryLock::Kind::Exclusive,
                                     std::chrono::seconds(10));
            ClockedSession t;
            LoadVariant(t.session, dir.Dir());
            if (t.form.Edit2().Text() != "Gold") ::_exit(5);
            ready.Signal();
            release.Wait();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ready.CloseWrite();
    release.CloseRead();
    ASSERT_TRUE(ready.Wait()) << "the other user's process failed before holding anything";
    EXPECT_FALSE(fs::exists(dir.Path() / DirectoryLock::FileName()));

    // A wait long enough that a lock held by him would fail the save.
    ClockedSession t;
    t.session.State.LockWait = std::chrono::seconds(30);
    FillPrefixedVersion(t.form, "new");
    EXPECT_NO_THROW(SaveVariant(t.session, dir.Dir()));
    release.CloseWrite();
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << status;
    EXPECT_EQ(ReadTree(dir.Path()).at("NOTE.txt"), "note new\r\nnote new\r\nnote new\r\n");
}

// Runs `body` as the user "nobody" in a child process; the test fails when the child does.
void AsAnotherUser(const std::function<void()>& body) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0) {
            ADD_FAILURE() << "cannot become nobody";
        } else {
            body();
        }
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's part failed";
}

// Something at the lock's name that the player's copy may not use as its lock, in a folder
// he may write: root puts it there, the player is another user.
struct InTheWayCase {
    const char* name;
    bool sticky;  // a folder open to all where only a file's owner may replace it, as /tmp
    std::function<void(const fs::path& lock, const fs::path& elsewhere)> make;
    bool held = false;  // root holds the lock as a save does, for the whole test
};
void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.name; }

const InTheWayCase InTheWayCases[] = {
    {"LinkToAFile", false,
     [](const fs::path& lock, const fs::path& elsewhere) {
         test::WriteFileBytes(elsewhere / "target", "kept");
         fs::permissions(elsewhere / "target", fs::perms::all);
         fs::create_symlink(elsewhere / "target", lock);
     }},
    {"LinkToNothing", false,
     [](const fs::path& lock, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "target", lock);
     }},
    {"Directory", false, [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    {"Pipe", false,
     [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }},
    {"FileNotOursToWrite", false,
     [](const fs::path& lock, const fs::path&) { test::WriteFileBytes(lock, ""); }},
    {"AnotherUsersFileInAStickyFolder", true,
     [](const fs::path& lock, const fs::path&) {
         test::WriteFileBytes(lock, "");
         fs::permissions(lock, fs::perms::all);
     }},
    {"AnotherUsersHeldLockInAStickyFolder", true, [](const fs::path&, const fs::path&) {}, true},
};

class LockInTheWay : public ::testing::TestWithParam<InTheWayCase> {};

// The player's saves and loads go ahead without the lock, nothing at its name is touched or
// followed, a lock of another user is not waited for, and the player hears once that the
// directory could not be locked.
TEST_P(LockInTheWay, SavesGoAheadAndSayItOnce) {
    ASSERT_EQ(::geteuid(), 0u) << "two users need root (as in CI)";
    const InTheWayCase& c = GetParam();
    TempDir dir, elsewhere;
    fs::permissions(dir.Path(),
                    fs::perms::all | (c.sticky ? fs::perms::sticky_bit : fs::perms::none));
    fs::permissions(elsewhere.Path(), fs::perms::all);
    const fs::path lock = dir.Path() / DirectoryLock::FileName();
    c.make(lock, elsewhere.Path());
    std::optional<LockHolder> holder;
    if (c.held) holder.emplace(dir.Path());
    const fs::file_status before = fs::symlink_status(lock);
    const bool hadTarget = fs::exists(elsewhere.Path() / "target");

    AsAnotherUser([&dir] {
        ClockedSession t;
        // Long enough that a wait for the lock fails the test.
        t.session.State.LockWait = std::chrono::seconds(1);
        FillPrefixedVersion(t.form, "new");
        EXPECT_NO_THROW(SaveVariant(t.session, dir.Dir()));
        EXPECT_NO_THROW(LoadVariant(t.session, dir.Dir()));
        EXPECT_NO_THROW(SaveVariant(t.session, dir.Dir()));
        EXPECT_EQ(ReadFileBytes(dir.Path() / "NOTE.txt"), "note new\r\nnote new\r\nnote new\r\n");
        ASSERT_EQ(t.session.State.Warnings.size(), 1u);
        EXPECT_EQ(std::string(t.session.State.Warnings[0].what()),
                  DirText(dir) + UnlockedDirectoryText());
        EXPECT_EQ(t.session.State.Warnings[0].File(), dir.Path());
    });
    EXPECT_EQ(fs::symlink_status(lock).type(), before.type());
    EXPECT_EQ(fs::exists(elsewhere.Path() / "target"), hadTarget) << "made through the link";
    if (hadTarget) {
        EXPECT_EQ(ReadFileBytes(elsewhere.Path() / "target"), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, LockInTheWay, ::testing::ValuesIn(InTheWayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a sticky folder the player's own lock file is his alone: another user cannot hold it
// and so hold up his saves; a lock of his own is taken there as anywhere.
TEST(DirectoryLock, InAStickyFolderTheLockFileIsTheUsersAlone) {
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);
    {
        const DirectoryLock lock(dir.Path(), DirectoryLock::Kind::Exclusive,
                                 std::chrono::seconds(1));
        EXPECT_EQ(lock.Result(), DirectoryLock::Outcome::Held);
        EXPECT_EQ(fs::status(dir.Path() / DirectoryLock::FileName()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    ClockedSession t;
    FillPrefixedVersion(t.form, "new");
    SaveVariant(t.session, dir.Dir());
    SaveVariant(t.session, dir.Dir());
    EXPECT_TRUE(t.session.State.Warnings.empty());
    EXPECT_FALSE(fs::exists(dir.Path() / DirectoryLock::FileName()));
}

// Which save each file of a variant came from: the tag its content carries.
struct SaveTags {
    std::string settings, note, script, table;
    bool AllOne() const { return note == settings && script == settings && table == settings; }
    std::string Text() const {
        return "settings " + settings + ", note " + note + ", script " + script + ", table " +
               table;
    }
};

std::string TagAfter(const std::string& text, const std::string& start) {
    if (text.compare(0, start.size(), start) != 0) return "?";
    return text.substr(start.size(), text.find_first_of(";\r\n", start.size()) - start.size());
}

SaveTags TagsOnDisk(const fs::path& dir) {
    const std::string game = IniReadString(dir / SettingsFileName, "CONST", "GAME", "?");
    return {TagAfter(game, "G"), TagAfter(ReadFileBytes(dir / "NOTE.txt"), "note "),
            TagAfter(ReadFileBytes(dir / "COL_CAP.txt"), "ON 1 COL = 1; "),
            TagAfter(ReadFileBytes(dir / "Result.txt"), "table ")};
}

SaveTags TagsLoaded(MainForm& f) {
    auto first = [](const Memo& memo) {
        return memo.Count() ? memo.Lines().front() : std::string();
    };
    return {TagAfter(f.Edit2().Text(), "G"), TagAfter(first(f.MemoNote()), "note "),
            TagAfter(first(f.Memo2()), "ON 1 COL = 1; "), TagAfter(first(f.Memo1()), "table ")};
}

// Processes that each save their own variant `saves` times into `dir`, all starting at one
// signal.
class Savers {
  public:
    Savers(const fs::path& dir, int count, int saves) {
        std::fflush(nullptr);
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                start_.CloseWrite();
                start_.Wait();
                ClockedSession t;
                // Copies saving without a pause hold the directory nearly all the time; a
                // wait that ended would only make the test fail on a busy machine.
                t.session.State.LockWait = std::chrono::minutes(2);
                FillPrefixedVersion(t.form, std::to_string(i), 3000);
                try {
                    for (int n = 0; n < saves; ++n) SaveVariant(t.session, dir);
                } catch (...) {
                    ::_exit(3);
                }
                ::_exit(0);
            }
            children_.push_back(child);
        }
        start_.CloseRead();
    }
    void Start() { start_.CloseWrite(); }
    // Whether every saver has ended, each with success; with `wait` false, false at once
    // while one still runs.
    bool Ended(bool wait) {
        for (pid_t& child : children_) {
            if (child == 0) continue;
            int status = 0;
            const pid_t got = ::waitpid(child, &status, wait ? 0 : WNOHANG);
            if (got == 0) return false;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver failed";
            child = 0;
        }
        return true;
    }
    ~Savers() {
        Start();
        Ended(true);
    }

  private:
    Pipe start_;
    std::vector<pid_t> children_;
};

// Four copies saving four different variants into one directory at once, again and again:
// the four files left are always those of one save. Without the lock a round mixes two saves
// only now and then (up to half of them), so there are enough rounds that such a slip is
// always seen.
TEST(ConcurrentSaves, OfDifferentVariantsLeaveTheFilesOfOneSave) {
    for (int round = 0; round < 24; ++round) {
        TempDir dir;
        Savers savers(dir.Path(), 4, 3);
        savers.Start();
        ASSERT_TRUE(savers.Ended(true));
        const SaveTags tags = TagsOnDisk(dir.Path());
        EXPECT_TRUE(tags.AllOne()) << "round " << round << ": " << tags.Text();
        EXPECT_NE(tags.settings, "?");
    }
}

// Loads while two copies save two variants into the directory: each load shows one save,
// never one save's fields with another's note, script or table.
TEST(ConcurrentSaves, ALoadNeverMixesTwoSaves) {
    TempDir dir;
    SaveVersion(dir.Path(), "old");
    int loads = 0, mixed = 0;
    std::string firstMix;
    {
        Savers savers(dir.Path(), 2, 40);
        savers.Start();
        while (!savers.Ended(false) && loads < 20000) {
            ClockedSession t;
            t.session.State.LockWait = std::chrono::minutes(2);
            LoadVariant(t.session, dir.Dir());
            ++loads;
            const SaveTags tags = TagsLoaded(t.form);
            if (!tags.AllOne() && mixed++ == 0) firstMix = tags.Text();
        }
    }
    EXPECT_EQ(mixed, 0) << mixed << " of " << loads
                        << " loads mixed two saves, first: " << firstMix;
    EXPECT_GT(loads, 0);
}

}  // namespace
}  // namespace kvorn
