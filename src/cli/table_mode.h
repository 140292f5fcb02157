#pragma once
#include <filesystem>
#include <iosfwd>

#include "cli/mode_run.h"
#include "comparison/variant_calculation.h"

namespace kvorn {

// Calculates the variant stored in `dir` as the Calculate button does and prints what
// `kvorn-calc DIR` prints: the table (or its CSV) on Out, the lines the run marked and the
// error that ended it on Err. Gives ExitDone after a complete run, else ExitFailed.
int CalculateAndPrint(const ModeRun& run, VariantCalculation& calculation,
                      const std::filesystem::path& dir);

// Names on `err` every script line the run marked, "kvorn-calc: line N: <message>", in
// pieces of 64 KB: stderr is unbuffered, and a write for each part of each line made a script
// of a million faulty lines cost seconds.
void SayMarkedLines(std::ostream& err, const VariantCalculation& calculation, bool utf8);

}  // namespace kvorn
