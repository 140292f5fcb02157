/*
 * Picks the directory the program works from: the executable's own when that is writable and not
 * an installed copy, otherwise a directory under the user's data home. ProgramHome collects the
 * rules from the install layout and the environment, has ChooseProgramHome decide by them, and
 * creates the directory only in the second case.
 */
#include "program_home.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "install_layout.h"

namespace kvorn {

namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether this process may create files in `dir`. A read-only file system says no even to
// root, who passes every permission check.
bool IsWritableDirectory(const fs::path& dir) {
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Compares what the paths resolve to, so a symbolic link to the directory matches; a path that
// can't be examined counts as different.
bool IsSameDirectory(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

bool IsInstalledCopy(const fs::path& exeDir, const HomeRules& rules) {
    if (IsSameDirectory(exeDir, rules.installBinDir)) return true;
    std::error_code ec;
    return !rules.installedMarker.empty() &&
           fs::is_regular_file(exeDir / rules.installedMarker, ec);
}

}  // namespace

HomeRules CurrentHomeRules() {
    HomeRules rules;
    rules.installBinDir = install_layout::BinDir;
    rules.installedMarker = install_layout::MarkerFromBinDir;
    rules.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
    rules.userHome = EnvironmentValue("HOME");
    if (rules.userHome.empty()) {
        if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir) {
            rules.userHome = entry->pw_dir;
        }
    }
    return rules;
}

// A relative or empty XDG value is passed over: with userHome "/home/u" the result is
// "/home/u/.local/share/kvorn".
fs::path UserDataHome(const HomeRules& rules) {
    const fs::path xdg = rules.xdgDataHome;
    const fs::path base = xdg.is_absolute() ? xdg : fs::path(rules.userHome) / ".local" / "share";
    return base / "kvorn";
}

fs::path ChooseProgramHome(const fs::path& executable, const HomeRules& rules) {
    // A bare file name lies in the working directory.
    const fs::path exeDir = executable.has_parent_path() ? executable.parent_path() : ".";
    if (!IsInstalledCopy(exeDir, rules) && IsWritableDirectory(exeDir)) return exeDir;
    return UserDataHome(rules);
}

fs::path ProgramHome(const fs::path& executable) {
    const HomeRules rules = CurrentHomeRules();
    const fs::path home = ChooseProgramHome(executable, rules);
    std::error_code ec;
    // create_directories returns true only when it made the directory, so the mode of an existing
    // one is left alone. Errors stay in `ec`, and the path is returned regardless.
    if (home == UserDataHome(rules) && fs::create_directories(home, ec)) {
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return home;
}

}  // namespace kvorn
