#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "form/memory_form.h"

// kvorn-calc: recalculates a stored variant from a terminal or a script, with exactly the
// code the Calculate button runs, on the in-memory form.
namespace kvorn {

// `args` are the arguments after the program name; `kvorn-calc --help` lists them. They choose
// one mode: the table of one variant (plain, or --save), the comparison of several
// (--summary), or a planner's search on one (--seek, --what-if, --best-turn), each in a file
// of its own (cli/mode_run.h). The output goes to `out`, each line ended by "\n", in UTF-8
// when the user's locale is a UTF-8 one, else in CP1251; --utf8 and --cp1251 choose either,
// and --csv is always UTF-8. Errors and the script lines the run marked go to `err`, each
// line beginning with "kvorn-calc: "; a usage error is one such line and "Try 'kvorn-calc
// --help'.". Returns the exit status (cli/exit_status.h): 0 done, 1 a starting value, an
// arithmetic fault or a file failed (with --summary: of any DIR), 2 bad arguments or no DIR,
// 3 no value in the range meets the planner's goal.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same on given platform services (tests fix the clock and the decimal separator) and
// with the encoding used when no option chooses one; the overload above takes all of them
// from the user's locale, as the window does.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform, bool utf8ByDefault = false);

}  // namespace kvorn
