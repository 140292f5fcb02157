#pragma once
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

// The built program, as a player's script runs it, in the C locale whatever the developer's
// is: the fixtures' starting values have a decimal point.
inline Outcome RunBinary(const std::string& args) {
    return RunCalculatorProgram("LC_ALL=C ", args);
}

}  // namespace kvorn::test
