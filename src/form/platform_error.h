#pragma once
#include <stdexcept>
#include <string>

namespace kvorn {

// An error of the platform kind: a starting value that does not convert, a floating-point
// fault of the model, a file that cannot be written or read, a clipboard that cannot be
// opened. It ends the current command where it happens; the window shows what() in a
// message box, the command-line calculator prints it on stderr. The text is CP1251.
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kvorn
