#include "platform/program_home.h"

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
