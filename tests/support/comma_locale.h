#pragma once
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace kvorn::test {

// A locale with a decimal comma, built for the tests into KVORN_TEST_LOCALES (see
// tests/CMakeLists.txt), so that the machine need not have it installed.
inline constexpr const char* CommaLocaleName = "ru_RU.UTF-8";

// Switches one locale category of the C library to the tests' comma locale (LOCPATH points
// the library to the tests' own locale files) and back again at the end of the scope.
class ScopedCommaLocale {
  public:
    explicit ScopedCommaLocale(int category) : category_(category) {
        if (const char* path = std::getenv("LOCPATH")) oldPath_ = path;
        const char* previous = std::setlocale(category, nullptr);
        oldLocale_ = previous ? previous : "C";
        ::setenv("LOCPATH", KVORN_TEST_LOCALES, 1);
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
        if (oldPath_) {
            ::setenv("LOCPATH", oldPath_->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
    }

  private:
    int category_;
    std::string oldLocale_;
    std::optional<std::string> oldPath_;
    bool active_ = false;
    bool restored_ = false;
};

}  // namespace kvorn::test
