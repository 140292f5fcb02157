#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "form/memory_form.h"

// kvorn-calc: recalculates a stored variant from a terminal or a script, with exactly the
// code the Calculate button runs, on the in-memory form.
namespace kvorn {

// `args` are the arguments after the program name:
//   [--utf8] [--save] [--max-size N] [--] DIR
//   --summary [--utf8] [--max-size N] [--] DIR...      or      --help
// Prints the result memo's lines on `out` (CP1251, or UTF-8 with --utf8), each ended by
// "\n"; errors and the script lines the run marked go to `err`. Exit codes: 0 done,
// 1 a starting value, an arithmetic fault or a file failed, 2 bad arguments or no DIR.
// With --summary: one aligned line per DIR (see cli/summary.h); a DIR that is missing or
// fails is reported on its line, and the exit code is 1 when any failed.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same on given platform services (tests fix the clock and the decimal separator); the
// overload above takes them from the user's locale, as the window does.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform);

}  // namespace kvorn
