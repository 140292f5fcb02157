#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace kvorn::test {

// Saves an environment variable, sets it when a value is given, and puts it back.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace kvorn::test
