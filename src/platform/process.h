#pragma once
#include <cstdint>
#include <filesystem>

// What the program asks of the system about processes: its own id and file, and whether
// another process still runs (the owner of a temporary file left behind).
namespace kvorn {

// This process's id, and whether a process of that id runs on this machine.
std::uintmax_t CurrentProcessId();
bool ProcessIsRunning(std::uintmax_t processId);

// The running program's own file, with every link resolved; empty when the system cannot
// tell.
std::filesystem::path RunningExecutablePath();

}  // namespace kvorn
