/*
 * Tells through Win32 whether a process id is in use, by opening the process and reading its exit
 * code, and where the running program's own file lies.
 */
#include <windows.h>

#include <string>
#include <system_error>

#include "platform/process.h"

namespace kvorn {

std::uintmax_t CurrentProcessId() { return ::GetCurrentProcessId(); }

bool ProcessIsRunning(std::uintmax_t processId) {
    // A larger id would be cut by the cast to DWORD: 0x100000004 would ask about process 4.
    if (processId == 0 || processId > 0xFFFFFFFFu) return false;
    HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        // A process of another user cannot be opened, but it runs.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides.
    const bool running = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

std::filesystem::path RunningExecutablePath() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A cut name returns the full buffer size, so only a smaller length means a whole name.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
    // Links resolved, as on the other systems.
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::canonical(name, ec);
    return ec ? std::filesystem::path(name) : resolved;
}

}  // namespace kvorn
