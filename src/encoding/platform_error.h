#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "encoding/native_name.h"

namespace kvorn {

// The text of an allocation that failed (a script of hundreds of megabytes near the
// system's limit): the platform's report like any other, never an abort.
inline constexpr const char* OutOfMemoryText = "Out of memory";

// An error of the platform kind: a starting value that does not convert, a floating-point
// fault of the model, a file that cannot be written or read, a clipboard that cannot be
// opened. It ends the current command where it happens; the window shows it in a message
// box, the command-line calculator prints it on stderr. The text is CP1251.
//
// An error about a file keeps the file's real name beside its text: what() holds the name
// as CP1251 text ("?" for a character the code page lacks), while the window and
// kvorn-calc show the name itself, from File().
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
    // The message `before` + the file's name + `after` ("Cannot open file " + name).
    PlatformError(const std::string& before, const std::filesystem::path& file,
                  const std::string& after = {})
        : std::runtime_error(before + Cp1251FromPath(file) + after),
          before_(before),
          file_(file),
          after_(after) {}

    // The file the message names, if any.
    const std::optional<std::filesystem::path>& File() const { return file_; }
    // The CP1251 text before and after the file's name.
    const std::string& Before() const { return before_; }
    const std::string& After() const { return after_; }

  private:
    std::string before_;
    std::optional<std::filesystem::path> file_;
    std::string after_;
};

}  // namespace kvorn
