#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "install_layout.h"
#include "program_home.h"

// What the home directory's rule asks of a POSIX system.
namespace kvorn {

namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// A read-only file system says no even to root, who passes every permission check.
bool IsWritableDirectory(const fs::path& dir) {
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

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

fs::path UserDataHome(const HomeRules& rules) {
    const fs::path xdg = rules.xdgDataHome;
    const fs::path base = xdg.is_absolute() ? xdg : fs::path(rules.userHome) / ".local" / "share";
    return base / "kvorn";
}

}  // namespace kvorn
