#include "cli/output_status.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"

namespace kvorn {

void ReasonKeepingBuffer::Note(bool written) {
    if (error_ == 0 && (!written || (file_ && std::ferror(file_)))) error_ = errno;
}

ReasonKeepingBuffer::int_type ReasonKeepingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const int_type put = inner_->sputc(traits_type::to_char_type(c));
    Note(!traits_type::eq_int_type(put, traits_type::eof()));
    return put;
}

std::streamsize ReasonKeepingBuffer::xsputn(const char* text, std::streamsize size) {
    const std::streamsize written = inner_->sputn(text, size);
    Note(written == size);
    return written;
}

int ReasonKeepingBuffer::sync() {
    const int synced = inner_->pubsync();
    Note(synced == 0);
    return synced;
}

int FinishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err) {
    errno = 0;
    out.flush();
    bool written = out.good();
    int error = errno;
    if (file) {
        // Bytes the stream handed on may still wait in the C library's buffer, and a file
        // system may report a failed write only when the file is closed.
        written = std::fflush(file) == 0 && written;
        written = std::ferror(file) == 0 && written;
        if (error == 0) error = errno;
        written = std::fclose(file) == 0 && written;
        if (error == 0) error = errno;
    }
    if (written) return status;
    // The first failure's reason, not what the calls after it left in errno.
    if (const auto* keeping = dynamic_cast<const ReasonKeepingBuffer*>(out.rdbuf())) {
        if (keeping->FirstError() != 0) error = keeping->FirstError();
    }
    err << MessagePrefix << "cannot write the output";
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return status == ExitDone ? ExitFailed : status;
}

}  // namespace kvorn
