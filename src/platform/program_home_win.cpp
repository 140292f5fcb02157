#include <windows.h>

#include <string>

#include "install_layout.h"
#include "platform/program_home.h"

// What the home directory's rule asks of Windows. An installed copy is known by the file that
// the installer puts beside the programs (Windows has no one bin directory known at build
// time); its per-user directory is %LOCALAPPDATA%\Kvorn.
namespace kvorn {

namespace fs = std::filesystem;

namespace {

// An environment variable in UTF-8, as the rules' fields hold text.
std::string EnvironmentValue(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length);
    const std::u8string utf8 = fs::path(value).u8string();
    return std::string(utf8.begin(), utf8.end());
}

fs::path FromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

// Windows keeps no write permission that a program could ask for cheaply (and a read-only
// flag on a directory means nothing), so a file is made there and at once let go of.
bool IsWritableDirectory(const fs::path& dir) {
    const fs::path probe = dir / (L".kvorn-write-test-" + std::to_wstring(::GetCurrentProcessId()));
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

// %LOCALAPPDATA% takes the place of $XDG_DATA_HOME and the user's profile that of $HOME.
HomeRules CurrentHomeRules() {
    HomeRules rules;
    rules.installBinDir = install_layout::BinDir;
    rules.installedMarker = install_layout::MarkerFromBinDir;
    rules.xdgDataHome = EnvironmentValue(L"LOCALAPPDATA");
    rules.userHome = EnvironmentValue(L"USERPROFILE");
    return rules;
}

fs::path UserDataHome(const HomeRules& rules) {
    const fs::path local = FromUtf8(rules.xdgDataHome);
    const fs::path base =
        local.is_absolute() ? local : FromUtf8(rules.userHome) / "AppData" / "Local";
    return base / "Kvorn";
}

}  // namespace kvorn
