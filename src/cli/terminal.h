#pragma once
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kvorn {

// kvorn-calc's standard output and error, and the arguments the calculator is to get. On a
// POSIX system the streams are std::cout and std::cerr and the arguments stay as given; on
// Windows the text goes out as windows_output.h says (the console's Unicode, a file's code
// page with CR LF) and the encoding options are taken by it.
class Terminal {
  public:
    explicit Terminal(std::vector<std::string> args);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::vector<std::string>& Arguments() const { return args_; }
    std::ostream& Out() { return *out_; }
    std::ostream& Err() { return *err_; }
    // The C library's stream under Out(), to be flushed and closed at the end: stdout, or
    // none on Windows, where the text goes to the handle itself.
    std::FILE* OutputFile() const { return file_; }

  private:
    struct Streams;
    std::vector<std::string> args_;
    std::unique_ptr<Streams> streams_;
    std::ostream* out_;
    std::ostream* err_;
    std::FILE* file_ = nullptr;
};

}  // namespace kvorn
