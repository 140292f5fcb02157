#pragma once
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace kvorn::test {

// A locale with a decimal comma, built for the tests into KVORN_TEST_LOCALES (see
// tests/CMakeLists.txt), so that the machine need not have it installed.
// On Windows the C library has the system's own locales, under their Windows names.
#ifdef _WIN32
inline constexpr const char* CommaLocaleName = "Russian_Russia.1251";
#else
inline constexpr const char* CommaLocaleName = "ru_RU.UTF-8";
#endif

// Switches one locale category of the C library to the tests' comma locale (LOCPATH points
// the library to the tests' own locale files) and back again at the end of the scope.
class ScopedCommaLocale {
  public:
    explicit ScopedCommaLocale(int category) : category_(category) {
        if (const char* path = std::getenv("LOCPATH")) oldPath_ = path;
        const char* previous = std::setlocale(category, nullptr);
        oldLocale_ = previous ? previous : "C";
#ifndef _WIN32
        ::setenv("LOCPATH", KVORN_TEST_LOCALES, 1);
#endif
        active_ = std::setlocale(category, CommaLocaleName) != nullptr &&
                  std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }
    ~ScopedCommaLocale() { Restore(); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // True when the comma locale is in force (its decimal point is a comma).
    bool Active() const { return active_; }

    void Restore() {
        if (restored_) return;
        restored_ = true;
        std::setlocale(category_, oldLocale_.c_str());
#ifndef _WIN32
        if (oldPath_) {
            ::setenv("LOCPATH", oldPath_->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
#endif
    }

  private:
    int category_;
    std::string oldLocale_;
    std::optional<std::string> oldPath_;
    bool active_ = false;
    bool restored_ = false;
};

}  // namespace kvorn::test
