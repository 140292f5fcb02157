#include "cli/output_status.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"

namespace kvorn {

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
    err << MessagePrefix << "cannot write the output";
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return status == ExitDone ? ExitFailed : status;
}

}  // namespace kvorn
