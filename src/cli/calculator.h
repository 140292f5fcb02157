#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "form/memory_form.h"

// kvorn-calc: recalculates a stored variant from a terminal or a script, with exactly the
// code the Calculate button runs, on the in-memory form.
namespace kvorn {

// `args` are the arguments after the program name:
//   [--utf8 | --cp1251 | --csv] [--save] [--max-size N] [--] DIR
//   --summary [--utf8 | --cp1251 | --csv] [--max-size N] [--] DIR...      or      --help
// Prints the result memo's lines on `out`, each ended by "\n", in UTF-8 when the user's
// locale is a UTF-8 one, else in CP1251; --utf8 and --cp1251 choose either. Errors and the
// script lines the run marked go to `err`, each line beginning with "kvorn-calc: "; a usage
// error is one such line and "Try 'kvorn-calc --help'.". Exit codes: 0 done, 1 a starting
// value, an arithmetic fault or a file failed, 2 bad arguments or no DIR.
// With --csv: the rows of the table (or of the summary) as CSV, always UTF-8
// (simulation/result_table_csv.h).
// With --summary: one aligned line per DIR (see cli/summary.h); a DIR that is missing or
// fails is reported on its line, and the exit code is 1 when any failed.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same on given platform services (tests fix the clock and the decimal separator) and
// with the encoding used when no option chooses one; the overload above takes all of them
// from the user's locale, as the window does.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform, bool utf8ByDefault = false);

}  // namespace kvorn
