#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/process.h"

namespace kvorn {

std::uintmax_t CurrentProcessId() { return static_cast<std::uintmax_t>(::getpid()); }

bool ProcessIsRunning(std::uintmax_t processId) {
    if (processId == 0 || processId > static_cast<std::uintmax_t>(INT_MAX)) return false;
    // A process of another user cannot be signalled, but it runs.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

std::filesystem::path RunningExecutablePath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace kvorn
