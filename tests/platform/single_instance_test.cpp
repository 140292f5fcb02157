#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scoped_env.h"
#include "temp_dir.h"

namespace kvorn {
void PrintTo(GuardStatus status, std::ostream* os) {
    *os << (status == GuardStatus::Acquired         ? "Acquired"
            : status == GuardStatus::AlreadyRunning ? "AlreadyRunning"
                                                    : "Failed");
}
}  // namespace kvorn

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, OneHolderPerNameUntilItLetsGo) {
    TempDir locks;
    {
        InstanceLock first = InstanceLock::TryAcquire("Kvorn_2", locks.Dir());
        ASSERT_EQ(first.Status(), GuardStatus::Acquired);
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(),
                  GuardStatus::AlreadyRunning);
        // Another file name runs alongside.
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_3", locks.Dir()).Status(), GuardStatus::Acquired);
    }
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Acquired);
}

// A directory that someone else could write to, or that is not ours, or not a directory,
// could let another user hold our lock or swap it: the guard then fails, it never trusts it.
TEST(InstanceLock, DirectoryNotTheUsersAloneFails) {
    TempDir root;
    const fs::path own = root.Path() / "own";
    fs::create_directory(own);
    const fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::add);
    const fs::path link = root.Path() / "link";
    fs::create_directory_symlink(own, link);
    const fs::path file = root.Path() / "file";
    WriteFileBytes(file, "");

    struct Case {
        std::string dir;
        GuardStatus expected;
    };
    std::vector<Case> cases = {
        {own.string() + "/", GuardStatus::Acquired},
        {"", GuardStatus::Failed},
        {"/nonexistent-kvorn-dir/", GuardStatus::Failed},
        {shared.string() + "/", GuardStatus::Failed},
        {link.string() + "/", GuardStatus::Failed},
        {file.string() + "/", GuardStatus::Failed},
    };
    // Only root can give a directory away; CI runs as root.
    if (geteuid() == 0) {
        const fs::path foreign = root.Path() / "foreign";
        fs::create_directory(foreign);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        cases.push_back({foreign.string() + "/", GuardStatus::Failed});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", c.dir).Status(), c.expected) << c.dir;
    }
}

// A link, a directory or a pipe where the lock file should be is no lock: the attempt
// fails, and nothing is created where a link leads (the other user who put it there would
// otherwise have us create or truncate a file of his choosing).
TEST(InstanceLock, LockFileThatIsNoPlainFileOfTheUsersFails) {
    TempDir locks, elsewhere;
    const fs::path lockFile = locks.Path() / LockFileName("Kvorn_2");
    const fs::path target = elsewhere.Path() / "target";
    const fs::path existing = elsewhere.Path() / "existing";
    WriteFileBytes(existing, "kept");

    fs::create_symlink(target, lockFile);
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Failed);
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "created through the link";

    fs::remove(lockFile);
    fs::create_symlink(existing, lockFile);
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Failed);
    EXPECT_EQ(ReadFileBytes(existing), "kept");

    fs::remove(lockFile);
    fs::create_directory(lockFile);
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Failed);

    fs::remove(lockFile);
    ASSERT_EQ(mkfifo(lockFile.c_str(), 0600), 0);
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Failed);

    // A plain file of another user (only root can give one away; CI runs as root): he could
    // hold it, or take it away, whenever he liked.
    if (geteuid() == 0) {
        fs::remove(lockFile);
        WriteFileBytes(lockFile, "");
        ASSERT_EQ(chown(lockFile.c_str(), 65534, 65534), 0);
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Failed);
    }
}

// Where the locks are kept: a runtime directory and a home directory as the password entry
// gives them, each either the user's alone or not. A place that is not is left out, and
// nothing is created in it.
struct PlaceCase {
    const char* name;
    // Makes the runtime directory and the home below `root`; gives their paths ("" for none).
    std::function<std::pair<std::string, std::string>(const fs::path& root)> make;
    bool runtimeTaken;
    bool homeTaken;
    // The directory named as unsafe, below `root` ("" for none).
    const char* unsafe = "";
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

fs::path Private(const fs::path& dir) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    return dir;
}

// Only root can give a directory away (CI runs as root); any other user finds one that is
// not his in the root directory.
fs::path Foreign(const fs::path& dir) {
    if (geteuid() != 0) return "/";
    Private(dir);
    EXPECT_EQ(chown(dir.c_str(), 65534, 65534), 0);
    return dir;
}

// Writable by a group the user shares with others (one the password database does not know:
// no private group of his); only root can give a directory to such a group.
fs::path SharedGroup(const fs::path& dir) {
    Private(dir);
    EXPECT_EQ(chown(dir.c_str(), static_cast<uid_t>(-1), 54321), 0) << "root only (as in CI)";
    fs::permissions(dir, fs::perms::group_all, fs::perm_options::add);
    return dir;
}

fs::path Loose(const fs::path& dir, fs::perms mode) {
    Private(dir);
    fs::permissions(dir, mode, fs::perm_options::add);
    return dir;
}

const PlaceCase PlaceCases[] = {
    {"BothTheUsers",
     [](const fs::path& r) {
         return std::pair{Private(r / "run").string(), Private(r / "home").string()};
     },
     true, true},
    {"NoRuntimeDirectory",
     [](const fs::path& r) {
         return std::pair{(r / "none").string(), Private(r / "home").string()};
     },
     false, true},
    {"RuntimeGroupWritable",
     [](const fs::path& r) {
         return std::pair{Loose(r / "run", fs::perms::group_write).string(),
                          Private(r / "home").string()};
     },
     false, true, "run"},
    {"RuntimeWorldWritable",
     [](const fs::path& r) {
         return std::pair{
             Loose(r / "run", fs::perms::others_write | fs::perms::sticky_bit).string(),
             Private(r / "home").string()};
     },
     false, true, "run"},
    {"RuntimeOfAnotherUser",
     [](const fs::path& r) {
         return std::pair{Foreign(r / "run").string(), Private(r / "home").string()};
     },
     false, true, "run"},
    {"RuntimeALink",
     [](const fs::path& r) {
         fs::create_directory_symlink(Private(r / "real"), r / "run");
         return std::pair{(r / "run").string(), Private(r / "home").string()};
     },
     false, true, "run"},
    {"RuntimeAPlainFile",
     [](const fs::path& r) {
         WriteFileBytes(r / "run", "");
         return std::pair{(r / "run").string(), Private(r / "home").string()};
     },
     false, true, "run"},
    {"LockDirectoryGroupWritable",
     [](const fs::path& r) {
         Loose(r / "run" / "kvorn", fs::perms::group_write);
         Loose(r / "home" / ".local" / "state" / "kvorn", fs::perms::group_write);
         return std::pair{Private(r / "run").string(), Private(r / "home").string()};
     },
     false, false, "run/kvorn"},
    {"LockDirectoryOfAnotherUser",
     [](const fs::path& r) {
         if (geteuid() != 0) return std::pair{std::string("/"), std::string("/")};
         Foreign(r / "run" / "kvorn");
         Foreign(r / "home" / ".local" / "state" / "kvorn");
         return std::pair{Private(r / "run").string(), Private(r / "home").string()};
     },
     false, false, "run/kvorn"},
    {"LockDirectoryALink",
     [](const fs::path& r) {
         Private(r / "run");
         fs::create_directories(r / "home" / ".local" / "state");
         fs::create_directory_symlink(Private(r / "real"), r / "run" / "kvorn");
         fs::create_directory_symlink(Private(r / "real"),
                                      r / "home" / ".local" / "state" / "kvorn");
         return std::pair{(r / "run").string(), Private(r / "home").string()};
     },
     false, false, "run/kvorn"},
    {"HomeWorldWritable",
     [](const fs::path& r) {
         return std::pair{Private(r / "run").string(),
                          Loose(r / "home", fs::perms::others_write).string()};
     },
     true, false, "home"},
    {"HomeOfAnotherUser",
     [](const fs::path& r) {
         return std::pair{Private(r / "run").string(), Foreign(r / "home").string()};
     },
     true, false, "home"},
    // A ~/.local kept elsewhere by the user himself, writable by a group of his own.
    {"HomeWithItsLocalALink",
     [](const fs::path& r) {
         fs::create_directory_symlink(Loose(r / "dotfiles", fs::perms::group_write),
                                      Private(r / "home") / ".local");
         return std::pair{Private(r / "run").string(), (r / "home").string()};
     },
     true, true},
    // Anyone of a group that may write a directory on the way could swap what lies below
    // it: only the user's own private group may.
    {"HomeWritableByASharedGroup",
     [](const fs::path& r) {
         return std::pair{Private(r / "run").string(), SharedGroup(r / "home").string()};
     },
     true, false, "home"},
    {"LocalWritableByASharedGroup",
     [](const fs::path& r) {
         SharedGroup(r / "home" / ".local");
         return std::pair{Private(r / "run").string(), Private(r / "home").string()};
     },
     true, false, "home/.local"},
    {"StateWritableByASharedGroup",
     [](const fs::path& r) {
         SharedGroup(r / "home" / ".local" / "state");
         return std::pair{(r / "none").string(), Private(r / "home").string()};
     },
     false, false, "home/.local/state"},
    {"LocalWritableByTheUsersPrivateGroup",
     [](const fs::path& r) {
         Loose(r / "home" / ".local", fs::perms::group_write);
         return std::pair{Private(r / "run").string(), Private(r / "home").string()};
     },
     true, true},
    // A relative home names a place in whatever the working directory is (here the
    // test's root, where such a directory exists): never a place for the locks.
    {"HomeNotAbsolute",
     [](const fs::path& r) {
         Private(r / "home");
         return std::pair{Private(r / "run").string(), std::string("home")};
     },
     true, false},
};

// The working directory changed for the object's life.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const fs::path& dir) : old_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~WorkingDirectory() { fs::current_path(old_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    fs::path old_;
};

class LockPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LockPlaces, OnlyPlacesOfTheUsersAloneAreTaken) {
    TempDir root;
    const PlaceCase& c = GetParam();
    const auto [runtime, home] = c.make(root.Path());
    std::vector<std::string> expected;
    if (c.runtimeTaken) expected.push_back(runtime + "/kvorn/");
    if (c.homeTaken) expected.push_back(home + "/.local/state/kvorn/");
    LockPlaceSearch search;
    {
        const WorkingDirectory inRoot(root.Path());
        search = FindLockDirectoriesOf(runtime, home);
    }
    const std::vector<std::string>& places = search.Places;
    EXPECT_EQ(places, expected);
    EXPECT_EQ(search.Unsafe, *c.unsafe ? (root.Path() / c.unsafe).string() : std::string());
    for (const std::string& place : places) {
        struct stat info {};
        ASSERT_EQ(lstat(place.c_str(), &info), 0) << place;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << place;
        EXPECT_EQ(info.st_uid, geteuid()) << place;
        EXPECT_EQ(info.st_mode & 077, 0u) << place << ": nobody else may put a lock in our way";
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", place).Status(), GuardStatus::Acquired);
    }
    // Nothing was made in a place left out.
    if (!c.runtimeTaken && runtime != "/") {
        EXPECT_FALSE(fs::exists(fs::path(runtime) / "kvorn" / LockFileName("Kvorn_2")));
        EXPECT_FALSE(fs::exists(root.Path() / "real" / "kvorn"));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, LockPlaces, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither XDG_RUNTIME_DIR nor HOME moves the locks: a copy started through su or sudo, or
// with an environment of its own, still meets the others.
TEST(InstanceLock, LockDirectoriesAreTheUsersWhateverTheEnvironment) {
    const std::vector<std::string> places = LockDirectories();
    ASSERT_FALSE(places.empty());
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(places.back(), std::string(entry->pw_dir) + "/.local/state/kvorn/");
    ScopedEnv runtime("XDG_RUNTIME_DIR"), home("HOME");
    TempDir other;
    SetEnv("XDG_RUNTIME_DIR", other.Path().c_str());
    SetEnv("HOME", other.Path().c_str());
    EXPECT_EQ(LockDirectories(), places);
    UnsetEnv("XDG_RUNTIME_DIR");
    UnsetEnv("HOME");
    EXPECT_EQ(LockDirectories(), places);
    EXPECT_TRUE(fs::is_empty(other.Path()));
}

// A copy that took its lock in one place only (the runtime directory came or went since)
// still refuses the next, whichever place that one finds.
TEST(InstanceLock, ACopyHoldingAnyOfThePlacesRefusesTheNext) {
    TempDir first, second, loose;
    fs::permissions(loose.Path(), fs::perms::group_write, fs::perm_options::add);
    const std::vector<std::string> both = {first.Dir(), second.Dir()};
    {
        const InstanceLock early = InstanceLock::TryAcquire("Kvorn_2", second.Dir());
        ASSERT_EQ(early.Status(), GuardStatus::Acquired);
        const InstanceLocks next = AcquireInstanceLocks("Kvorn_2", both);
        EXPECT_EQ(next.Status, GuardStatus::AlreadyRunning);
        EXPECT_TRUE(next.Held.empty());
        // What the refused copy took on its way is let go.
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", first.Dir()).Status(), GuardStatus::Acquired);
    }
    {
        const InstanceLocks all = AcquireInstanceLocks("Kvorn_2", both);
        ASSERT_EQ(all.Status, GuardStatus::Acquired);
        EXPECT_EQ(all.Held.size(), 2u);
        EXPECT_EQ(AcquireInstanceLocks("Kvorn_2", {second.Dir()}).Status,
                  GuardStatus::AlreadyRunning);
        EXPECT_EQ(AcquireInstanceLocks("Kvorn_3", both).Status, GuardStatus::Acquired);
    }
    // A place that cannot hold a lock is passed over; without any, the guard fails.
    EXPECT_EQ(AcquireInstanceLocks("Kvorn_2", {loose.Dir(), first.Dir()}).Status,
              GuardStatus::Acquired);
    EXPECT_EQ(AcquireInstanceLocks("Kvorn_2", {loose.Dir()}).Status, GuardStatus::Failed);
    EXPECT_EQ(AcquireInstanceLocks("Kvorn_2", {}).Status, GuardStatus::Failed);
}

// Any file name gives a lock name that a file system takes (an encrypted home's limit is
// about 140 bytes), and two long names that begin alike get locks of their own.
TEST(InstanceLock, LockNameFitsAnyFileName) {
    TempDir locks;
    const std::string longName = std::string(240, 'K');
    const std::string otherLong = std::string(239, 'K') + "x";
    std::string cyrillic;
    while (cyrillic.size() < 250) cyrillic += "\xD0\x9A";                  // "К", two bytes each
    const std::string bytes = std::string(200, 'k') + "\xC8\xE3\xF0\xFB";  // CP1251, no UTF-8
    for (const std::string& name : {longName, otherLong, cyrillic, bytes}) {
        const std::string lock = LockFileName(name);
        EXPECT_LE(lock.size(), 140u) << lock;
        EXPECT_EQ(lock.rfind("kvorn-instance-", 0), 0u) << lock;
        const InstanceLock held = InstanceLock::TryAcquire(name, locks.Dir());
        EXPECT_EQ(held.Status(), GuardStatus::Acquired) << lock;
        EXPECT_EQ(InstanceLock::TryAcquire(name, locks.Dir()).Status(), GuardStatus::AlreadyRunning)
            << lock;
    }
    EXPECT_NE(LockFileName(longName), LockFileName(otherLong));
    // No character of UTF-8 is cut in two.
    const std::string shortened = LockFileName(cyrillic);
    EXPECT_EQ(shortened.find("\xD0-"), std::string::npos) << shortened;
    EXPECT_EQ(LockFileName("Kvorn_2"), "kvorn-instance-Kvorn_2.lock");
}

}  // namespace
}  // namespace kvorn::test
