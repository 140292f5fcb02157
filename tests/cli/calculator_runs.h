#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "golden_tree.h"
#include "sandbox.h"

// kvorn-calc run in-process on string streams, and as the built program.
namespace kvorn::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fixture variant copied into a fresh directory, so that nothing a run does touches the
// sources.
struct VariantCopy {
    explicit VariantCopy(const std::string& scenario) {
        CopyTree(DataPath("cli/" + scenario + "/input"), dir.Path());
    }
    std::string Path() const { return dir.Path().string(); }
    TempDir dir;
};

inline Outcome RunInProcess(std::vector<std::string> args) {
    MemoryPlatform platform;
    platform.FixedNow = FixedNowText;
    platform.FixedDecimalSeparator = '.';
    std::ostringstream out, err;
    Outcome o;
    o.exitCode = RunCalculator(args, out, err, platform);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// The built program, as a player's script runs it.
inline Outcome RunBinary(const std::string& args) {
    TempDir errDir;
    const std::string errFile = (errDir.Path() / "err").string();
    const std::string command =
        std::string("'") + KVORN_BUILD_DIR + "/kvorn-calc' " + args + " 2>'" + errFile + "'";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) o.out.append(buffer, n);
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = ReadFileBytes(errFile);
    return o;
}

}  // namespace kvorn::test
