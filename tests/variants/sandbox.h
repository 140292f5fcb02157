#pragma once
#include <filesystem>
#include <string>

#include "temp_dir.h"
#include "test_session.h"

// A program directory inside a fresh temporary directory, so that a test can also see
// whether anything was written beside it.
namespace kvorn::test {

inline constexpr const char* FixedNowText = "19.12.2025 10:20:30";

// A folder name with a leading dash and quotes; Windows allows no double quote in a name.
#ifdef _WIN32
inline constexpr const char* DashAndQuotes = "-q'";
#else
inline constexpr const char* DashAndQuotes = "-q'\"";
#endif

inline std::filesystem::path DataPath(const std::string& relative) {
    return std::filesystem::path(KVORN_TEST_DATA) / relative;
}

struct Sandbox {
    // `homeName` is the name of the program's directory in the temporary directory.
    explicit Sandbox(std::string homeName = "home") : name(std::move(homeName)) {
        std::filesystem::create_directories(Home());
    }
    std::filesystem::path Root() const { return root.Path(); }
    // `name` is UTF-8, which the path maps to the system's own names (UTF-16 on Windows).
    std::filesystem::path Home() const {
        return root.Path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
    }
    // As the program keeps it: with the system's separator at the end.
    std::string HomeDir() const {
        return Home().string() + static_cast<char>(std::filesystem::path::preferred_separator);
    }
    std::filesystem::path Executable() const { return Home() / "Kvorn_2"; }
    std::string name;
    TempDir root;
};

// A session on a fixed clock.
struct ClockedSession : TestSession {
    ClockedSession() { platform.FixedNow = FixedNowText; }
};

}  // namespace kvorn::test
