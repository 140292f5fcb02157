/*
 * Gives Terminal its Windows streams: the constructor takes the encoding options out of the
 * arguments, builds a buffer and a stream for each standard handle from them, and the destructor
 * flushes both.
 */
#include <windows.h>

#include "cli/terminal.h"
#include "cli/windows_output.h"

namespace kvorn {

struct Terminal::Streams {
    explicit Streams(const OutputArguments& taken)
        : outBuffer(::GetStdHandle(STD_OUTPUT_HANDLE), taken.Csv ? Utf8CodePage : taken.CodePage,
                    !taken.Csv),
          errBuffer(::GetStdHandle(STD_ERROR_HANDLE), taken.CodePage),
          out(&outBuffer),
          err(&errBuffer) {}
    // Declared before the streams that point to them, so the buffers are built first and destroyed
    // last.
    WindowsOutputBuffer outBuffer;
    WindowsOutputBuffer errBuffer;
    std::ostream out;
    std::ostream err;
};

Terminal::Terminal(std::vector<std::string> args) {
    OutputArguments taken = TakeOutputOptions(args);
    streams_ = std::make_unique<Streams>(taken);
    args_ = std::move(taken.Arguments);
    out_ = &streams_->out;
    err_ = &streams_->err;
    // Errors show as soon as they are written, as std::cerr's do.
    err_->setf(std::ios::unitbuf);
}

Terminal::~Terminal() {
    if (streams_) {
        streams_->out.flush();
        streams_->err.flush();
    }
}

}  // namespace kvorn
