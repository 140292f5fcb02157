#pragma once
#include <filesystem>

#include "cli/mode_run.h"
#include "comparison/variant_calculation.h"

namespace kvorn {

// Calculates the variant stored in `dir` as the Calculate button does and prints what
// `kvorn-calc DIR` prints: the table (or its CSV) on Out, the lines the run marked and the
// error that ended it on Err. Gives ExitDone after a complete run, else ExitFailed.
int CalculateAndPrint(const ModeRun& run, VariantCalculation& calculation,
                      const std::filesystem::path& dir);

}  // namespace kvorn
