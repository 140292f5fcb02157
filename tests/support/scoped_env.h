#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace kvorn::test {

// The C library's calls for it: POSIX setenv and unsetenv, on Windows _putenv_s (where an
// empty value removes the variable).
inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}
inline void UnsetEnv(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// Saves an environment variable, sets it when a value is given, and puts it back.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name) {
        SetEnv(name, value.c_str());
    }
    ~ScopedEnv() {
        if (saved_) {
            SetEnv(name_, saved_->c_str());
        } else {
            UnsetEnv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace kvorn::test
