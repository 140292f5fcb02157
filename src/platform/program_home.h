#pragma once
#include <filesystem>
#include <string>

// Where the program keeps its files (the home directory of the settings file, the current
// variant and the variant directories). A copy in a folder of its own keeps them beside
// itself, as it always has. An installed copy cannot: its directory is shared by every user
// and usually read-only, so it keeps them in the user's data directory of the freedesktop
// base-directory rules. Decided once at start.
namespace kvorn {

// What the decision looks at, apart from the file system itself.
struct HomeRules {
    // The bin directory the programs are installed into, as the build knows it.
    std::filesystem::path installBinDir;
    // A file that an installation puts beside the bin directory, relative to it: found
    // from the executable's directory, it marks an installed copy whatever the prefix it
    // was installed under.
    std::filesystem::path installedMarker;
    // $XDG_DATA_HOME and $HOME, empty when unset (on Windows %LOCALAPPDATA% and
    // %USERPROFILE%, in UTF-8).
    std::string xdgDataHome;
    std::string userHome;
};

// The rules of this build and this process's environment.
HomeRules CurrentHomeRules();

// The home directory for the executable at `executable` (its full path): the executable's
// own directory when that can be written and the copy is not an installed one; otherwise
// UserDataHome, empty when there is none. Looks, creates nothing.
std::filesystem::path ChooseProgramHome(const std::filesystem::path& executable,
                                        const HomeRules& rules);

// $XDG_DATA_HOME/kvorn; $HOME/.local/share/kvorn when XDG_DATA_HOME is unset or not an
// absolute path (which the base-directory rules say to ignore), with the home of the password
// entry when HOME is unset or not absolute; empty when there is no home at all. On Windows
// %LOCALAPPDATA%\Kvorn.
std::filesystem::path UserDataHome(const HomeRules& rules);

// Whether this process may create files in `dir`.
bool IsWritableDirectory(const std::filesystem::path& dir);

// The decision of the program main: ChooseProgramHome with the current rules, and the
// per-user directory created (for this user alone) when it is chosen and missing. A
// directory that cannot be created is still given: the first write then reports it. Empty,
// creating nothing, when there is no home directory.
std::filesystem::path ProgramHome(const std::filesystem::path& executable);

}  // namespace kvorn
