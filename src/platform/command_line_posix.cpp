#include "platform/command_line.h"

#include <fcntl.h>
#include <unistd.h>

namespace kvorn {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path PathFromArgument(const std::string& argument) { return argument; }

void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        // Read-only: a write to it fails (EBADF), as one to the closed stream would. The
        // lowest free number is the closed one.
        const int standIn = ::open("/dev/null", O_RDONLY);
        if (standIn >= 0 && standIn != fd) ::close(standIn);
    }
}

void UseUnchangedOutput() {}

}  // namespace kvorn
