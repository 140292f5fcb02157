#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_process.h"
#include "golden_tree.h"
#include "sandbox.h"

// kvorn-calc run in-process on string streams, and as the built program.
namespace kvorn::test {

// A fixture variant copied into a fresh directory, so that nothing a run does touches the
// sources.
struct VariantCopy {
    explicit VariantCopy(const std::string& scenario) {
        CopyTree(DataPath("cli/" + scenario + "/input"), dir.Path());
    }
    std::string Path() const { return dir.Path().string(); }
    TempDir dir;
};

inline Outcome RunInProcess(const std::vector<std::string>& args, bool utf8Terminal = false) {
    return RunCalculatorInProcess(args, FixedNowText, utf8Terminal);
}

// A command line that kvorn-calc refuses: the problem is its own line and a pointer to the
// help, with exit status 2 and nothing on stdout.
struct UsageError {
    std::vector<std::string> args;
    std::string problem;
};
inline void ExpectUsageError(const UsageError& c) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    const Outcome o = RunInProcess(c.args);
    EXPECT_EQ(o.exitCode, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_EQ(o.err, "kvorn-calc: " + c.problem + "\nTry 'kvorn-calc --help'.\n") << shown;
}

// The built program, as a player's script runs it, in the C locale whatever the developer's
// is: the fixtures' starting values have a decimal point.
inline Outcome RunBinary(const std::string& args) {
    return RunCalculatorProgram("LC_ALL=C ", args);
}

}  // namespace kvorn::test
