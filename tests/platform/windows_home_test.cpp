// What the home directory's rule and the single-instance guard ask of Windows: the per-user
// directory from %LOCALAPPDATA% (else the user's profile), an installed copy known by the
// installer's marker file, real UTF-16 names, and a named mutex per executable file name.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/program_home.h"
#include "platform/single_instance.h"
#include "temp_dir.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// Sets a variable of the process's environment in UTF-16 (the C library's narrow calls would
// take the ANSI code page) and puts the old value back.
class ScopedWideEnv {
  public:
    ScopedWideEnv(const wchar_t* name, const std::wstring& value) : name_(name) {
        const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
        if (size > 0) {
            std::wstring old(size, L'\0');
            old.resize(::GetEnvironmentVariableW(name, old.data(), size));
            saved_ = old;
            hadValue_ = true;
        }
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedWideEnv() { ::SetEnvironmentVariableW(name_, hadValue_ ? saved_.c_str() : nullptr); }
    ScopedWideEnv(const ScopedWideEnv&) = delete;
    ScopedWideEnv& operator=(const ScopedWideEnv&) = delete;

  private:
    const wchar_t* name_;
    std::wstring saved_;
    bool hadValue_ = false;
};

TEST(WindowsHome, PerUserDirectoryComesFromLocalAppDataElseFromTheProfile) {
    TempDir t;
    const fs::path local = t.Path() / L"Local Ω-планеты 日本";
    const fs::path profile = t.Path() / L"Jürgen";
    ScopedWideEnv profileVar(L"USERPROFILE", profile.wstring());
    {
        ScopedWideEnv localVar(L"LOCALAPPDATA", local.wstring());
        EXPECT_EQ(UserDataHome(CurrentHomeRules()), local / "Kvorn");
    }
    {
        // A relative value is no directory of the user's.
        ScopedWideEnv localVar(L"LOCALAPPDATA", L"AppData");
        EXPECT_EQ(UserDataHome(CurrentHomeRules()), profile / "AppData" / "Local" / "Kvorn");
    }
}

TEST(WindowsHome, UnpackedCopyKeepsItsFilesBesideItselfAnInstalledOneInLocalAppData) {
    TempDir t;
    const fs::path local = t.Path() / L"Daten Müller";
    ScopedWideEnv localVar(L"LOCALAPPDATA", local.wstring());
    const HomeRules rules = CurrentHomeRules();
    // The installer writes this file beside the programs.
    ASSERT_EQ(rules.installedMarker, fs::path("kvorn-installed.txt"));

    const fs::path unpacked = t.Path() / L"games" / L"José";
    const fs::path installed = t.Path() / L"Program Files" / L"Kvorn";
    fs::create_directories(unpacked);
    fs::create_directories(installed);
    WriteFileBytes(installed / "kvorn-installed.txt", "");

    EXPECT_EQ(ChooseProgramHome(unpacked / "Kvorn_2.exe", rules), unpacked);
    EXPECT_EQ(ChooseProgramHome(installed / "Kvorn_2.exe", rules), local / "Kvorn");
    // The first start of an installed copy makes its directory, under its real name.
    EXPECT_FALSE(fs::exists(local / "Kvorn"));
    EXPECT_EQ(ProgramHome(installed / "Kvorn_2.exe"), local / "Kvorn");
    EXPECT_TRUE(fs::is_directory(local / "Kvorn"));
    // The write probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(unpacked));
}

TEST(WindowsInstanceLock, OneHolderPerExecutableNameUntilItLetsGo) {
    // Names of this run's own, so that a window that is open elsewhere cannot interfere.
    const std::string name = "Kvorn_2-test-" + std::to_string(::GetCurrentProcessId());
    const std::string cyrillic = name + "-\xD0\x9A\xD0\xB2\xD0\xBE\xD1\x80\xD0\xBD";  // "-Кворн"
    {
        InstanceLock first = InstanceLock::TryAcquire(name, LockDirectories().front());
        ASSERT_EQ(first.Status(), GuardStatus::Acquired);
        EXPECT_EQ(InstanceLock::TryAcquire(name, LockDirectories().front()).Status(),
                  GuardStatus::AlreadyRunning);
        // Another file name runs alongside, whatever its letters.
        InstanceLock other = InstanceLock::TryAcquire(cyrillic, LockDirectories().front());
        EXPECT_EQ(other.Status(), GuardStatus::Acquired);
        EXPECT_EQ(InstanceLock::TryAcquire(cyrillic, LockDirectories().front()).Status(),
                  GuardStatus::AlreadyRunning);
    }
    EXPECT_EQ(InstanceLock::TryAcquire(name, LockDirectories().front()).Status(),
              GuardStatus::Acquired);
    EXPECT_EQ(InstanceLock::TryAcquire(name, "").Status(), GuardStatus::Failed);
}

}  // namespace
}  // namespace kvorn::test
