#pragma once
#include <cstdio>
#include <ostream>
#include <streambuf>

// Whether kvorn-calc's output reached its place. A table written into a full disk, or to a
// standard output that was closed, is lost: that is a failure like any other, never exit 0.
namespace kvorn {

// A stream buffer in front of another that keeps the system's reason (errno) of the first
// write that failed: on a full disk the C library's buffer fails when it fills, mid-run, and
// later calls overwrite errno long before the output is finished.
class ReasonKeepingBuffer : public std::streambuf {
  public:
    // `file`, when given, is the C library's stream under `inner`: a write it takes whole
    // into its buffer may still have failed to empty the buffer, which only its error flag
    // tells.
    explicit ReasonKeepingBuffer(std::streambuf* inner, std::FILE* file = nullptr)
        : inner_(inner), file_(file) {}
    // The reason of the first write that failed; 0 when none did, or it gave none.
    int FirstError() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

  private:
    void Note(bool written);
    std::streambuf* inner_;
    std::FILE* file_;
    int error_ = 0;
};

// Flushes `out` and then `file` (the C library's stream under it, closed too; none for
// nullptr). When anything could not be written, says so on `err` and gives ExitFailed, or
// `status` when that already is a failure; otherwise `status`. The reason given is the first
// failed write's when `out` writes through a ReasonKeepingBuffer.
int FinishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err);

}  // namespace kvorn
