#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "form/memory_form.h"
#include "temp_dir.h"

// kvorn-calc run in-process on string streams, and as the built program through the shell.
namespace kvorn::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// In-process on a fixed clock, with "." as the decimal separator, as on a terminal that shows
// CP1251 unless `utf8Terminal`.
inline Outcome RunCalculatorInProcess(const std::vector<std::string>& args, const char* now,
                                      bool utf8Terminal = false) {
    MemoryPlatform platform;
    platform.FixedNow = now;
    platform.FixedDecimalSeparator = '.';
    std::ostringstream out, err;
    Outcome o;
    o.exitCode = RunCalculator(args, out, err, platform, utf8Terminal);
    o.out = out.str();
    o.err = err.str();
    return o;
}

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The built kvorn-calc as a player's shell script runs it: `prefix` stands before the program
// (say, a locale setting), `args` after it, both as shell text.
inline Outcome RunCalculatorProgram(const std::string& prefix, const std::string& args) {
    TempDir errDir;
    const std::string errFile = (errDir.Path() / "err").string();
    const std::string command = prefix + ShellQuoted(std::string(KVORN_BUILD_DIR) + "/kvorn-calc") +
                                " " + args + " 2>" + ShellQuoted(errFile);
    Outcome o;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        o.out.append(buffer, n);
    const int status = ::pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = ReadFileBytes(errFile);
    return o;
}

}  // namespace kvorn::test
