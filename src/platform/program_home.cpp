#include "platform/program_home.h"

#include <system_error>

// The rule, the same on every system; what it asks of the system (the environment, whether a
// directory may be written, the per-user directory) is in program_home_posix.cpp or
// program_home_win.cpp.
namespace kvorn {

namespace fs = std::filesystem;

namespace {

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
    if (!home.empty() && home == UserDataHome(rules) && fs::create_directories(home, ec)) {
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return home;
}

}  // namespace kvorn
