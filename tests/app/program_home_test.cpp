#include "program_home.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_copy.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// A scratch tree with an installation prefix (usr/) and a user's home and data directory.
struct HomeTree {
    HomeTree() {
        fs::create_directories(BinDir());
        fs::create_directories(root.Path() / "games");
        rules.installBinDir = BinDir();
        rules.installedMarker = "../share/metainfo/org.example.kvorn.metainfo.xml";
        rules.xdgDataHome = (root.Path() / "data").string();
        rules.userHome = (root.Path() / "home").string();
    }
    fs::path BinDir() const { return root.Path() / "usr" / "bin"; }

    TempDir root;
    HomeRules rules;
};

TEST(ProgramHome, CopyOfItsOwnKeepsItsFilesBesideItselfAnInstalledOneInTheUsersDataDirectory) {
    HomeTree t;
    // Another prefix (as `cmake --install --prefix` makes one) is known by the files an
    // installation puts beside the bin directory.
    fs::create_directories(t.root.Path() / "opt" / "bin");
    fs::create_directories(t.root.Path() / "opt" / "share" / "metainfo");
    WriteFileBytes(t.root.Path() / "opt" / "share" / "metainfo" / "org.example.kvorn.metainfo.xml",
                   "");
    const fs::path data = t.root.Path() / "data" / "kvorn";
    struct Case {
        fs::path executable;
        fs::path expected;
    };
    const Case cases[] = {
        {t.root.Path() / "games" / "Kvorn_2", t.root.Path() / "games"},
        {t.BinDir() / "Kvorn_2", data},
        {t.root.Path() / "usr" / "." / "bin" / "Kvorn_2", data},
        {t.root.Path() / "opt" / "bin" / "Kvorn_2", data},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseProgramHome(c.executable, t.rules), c.expected) << c.executable;
    }
    // Looking creates nothing.
    EXPECT_FALSE(fs::exists(data));
}

TEST(ProgramHome, UserDataHomeFollowsXdgDataHomeWhenItIsAbsolute) {
    HomeRules rules;
    rules.userHome = "/home/jürgen";
    const std::string fallback = "/home/jürgen/.local/share/kvorn";
    const std::pair<std::string, std::string> cases[] = {
        {"/srv/data", "/srv/data/kvorn"},
        {"", fallback},
        {"relative/data", fallback},
    };
    for (const auto& [xdg, expected] : cases) {
        rules.xdgDataHome = xdg;
        EXPECT_EQ(UserDataHome(rules), fs::path(expected)) << xdg;
    }
}

// Without any home (HOME unset or not absolute, and no password entry giving one) there is
// no per-user directory: never ".local/share/kvorn" in whatever the working directory is.
TEST(ProgramHome, NoHomeGivesNoUserDataHome) {
    HomeTree t;
    for (const char* xdg : {"", "relative/data"}) {
        for (const char* home : {"", "relative"}) {
            HomeRules rules = t.rules;
            rules.xdgDataHome = xdg;
            rules.userHome = home;
            EXPECT_EQ(UserDataHome(rules), fs::path()) << xdg << " " << home;
            EXPECT_EQ(ChooseProgramHome(t.BinDir() / "Kvorn_2", rules), fs::path());
            // A copy of its own keeps its files beside itself all the same.
            EXPECT_EQ(ChooseProgramHome(t.root.Path() / "games" / "Kvorn_2", rules),
                      t.root.Path() / "games");
        }
    }
}

// Every name below `root`.
std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        names.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A user id that the password database does not know.
uid_t UnknownUser() {
    uid_t uid = 54321;
    while (getpwuid(uid) != nullptr) ++uid;
    return uid;
}

// The installed window started with HOME unset by a user the password database does not know
// (a user namespace maps this user to such an id), from the installation's bin directory: it
// says that it has nowhere to keep its files and ends, writing nothing.
TEST(ProgramHome, InstalledWindowWithoutAnyHomeRefusesWithAMessage) {
    TempDir root;
    const HomeRules build = CurrentHomeRules();
    const fs::path bin = root.Path() / "prefix" / "bin";
    fs::create_directories(bin);
    fs::create_directories((bin / build.installedMarker).parent_path());
    WriteFileBytes(bin / build.installedMarker, "");
    const fs::path program = CopyProgram(bin, UniqueProgramName());
    const auto before = Listing(root.Path());
    const uid_t inner = UnknownUser();
    const uid_t outer = geteuid();
    const gid_t outerGroup = getegid();

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(err[1], 2);
        close(err[0]);
        const auto write = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY);
            const bool ok =
                fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        if (unshare(CLONE_NEWUSER) != 0 || !write("/proc/self/setgroups", "deny") ||
            !write("/proc/self/uid_map",
                   std::to_string(inner) + " " + std::to_string(outer) + " 1") ||
            !write("/proc/self/gid_map",
                   std::to_string(inner) + " " + std::to_string(outerGroup) + " 1") ||
            chdir(bin.c_str()) != 0) {
            std::perror("cannot become a user without a password entry");
            _exit(3);
        }
        const std::string path =
            std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "");
        const char* const env[] = {"QT_QPA_PLATFORM=offscreen", "KVORN_AUTOCLOSE_MESSAGES=1",
                                   "LC_ALL=C.UTF-8", path.c_str(), nullptr};
        const char* const args[] = {program.c_str(), nullptr};
        execve(program.c_str(), const_cast<char* const*>(args), const_cast<char* const*>(env));
        std::perror("cannot start the window");
        _exit(4);
    }
    close(err[1]);
    std::string messages;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) messages.append(buffer, n);
    close(err[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << messages;
    EXPECT_EQ(WEXITSTATUS(status), 0) << messages;
    EXPECT_NE(messages.find("message: Некуда сохранять файлы программы"), std::string::npos)
        << messages;
    EXPECT_EQ(Listing(root.Path()), before) << "nothing written, in the bin directory or anywhere";
}

// The decision for a copy in `dir` made read-only: a read-only mount of it, private to a
// child process (root, as in CI, writes anywhere a permission check would stop others); for
// other users the permission bits do it. Gives the decision, or nothing when the child could
// not set it up.
std::optional<fs::path> DecisionInReadOnlyDirectory(const fs::path& dir, const HomeRules& rules) {
    if (geteuid() != 0)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && (unshare(CLONE_NEWNS) != 0 ||
                               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                               mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                               mount(nullptr, dir.c_str(), nullptr,
                                     MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)) {
            _exit(2);
        }
        const std::string chosen = ChooseProgramHome(dir / "Kvorn_2", rules).string();
        _exit(write(out[1], chosen.data(), chosen.size()) == ssize_t(chosen.size()) ? 0 : 3);
    }
    close(out[1]);
    std::string chosen;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) chosen.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (geteuid() != 0) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return fs::path(chosen);
}

TEST(ProgramHome, CopyInAReadOnlyDirectoryUsesTheUsersDataDirectory) {
    HomeTree t;
    const std::optional<fs::path> chosen =
        DecisionInReadOnlyDirectory(t.root.Path() / "games", t.rules);
    ASSERT_TRUE(chosen.has_value()) << "the read-only directory could not be set up";
    EXPECT_EQ(*chosen, t.root.Path() / "data" / "kvorn");
}

// The whole decision of the program main, with this build's installation layout: the
// per-user directory is made on the first start, for the user alone, and found again.
TEST(ProgramHome, FirstStartOfAnInstalledCopyCreatesTheUsersDirectory) {
    TempDir root;
    const HomeRules build = CurrentHomeRules();
    const fs::path bin = root.Path() / "prefix" / "bin";
    fs::create_directories(bin);
    fs::create_directories((bin / build.installedMarker).parent_path());
    WriteFileBytes(bin / build.installedMarker, "");
    ScopedEnv data("XDG_DATA_HOME", (root.Path() / "data").string());

    const fs::path home = ProgramHome(bin / "Kvorn_2");
    EXPECT_EQ(home, root.Path() / "data" / "kvorn");
    struct stat info {};
    ASSERT_EQ(stat(home.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ProgramHome(bin / "Kvorn_2"), home);
    // A copy of its own creates nothing.
    EXPECT_EQ(ProgramHome(root.Path() / "Kvorn_2"), root.Path());
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace kvorn::test
