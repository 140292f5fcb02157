#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "install_layout.h"
#include "platform/program_home.h"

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
    // A home that is no absolute path names no place: the password entry's then.
    if (!fs::path(rules.userHome).is_absolute()) {
        rules.userHome.clear();
        if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir) {
            rules.userHome = entry->pw_dir;
        }
    }
    return rules;
}

fs::path UserDataHome(const HomeRules& rules) {
    const fs::path xdg = rules.xdgDataHome;
    if (xdg.is_absolute()) return xdg / "kvorn";
    // Without a home, ".local/share" would be taken in the working directory (the
    // installation's bin directory, say): there is no such directory then.
    const fs::path home = rules.userHome;
    return home.is_absolute() ? home / ".local" / "share" / "kvorn" : fs::path();
}

}  // namespace kvorn
