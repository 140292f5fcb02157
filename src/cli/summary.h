#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "form/memory_form.h"

// kvorn-calc --summary: every variant directory calculated as `kvorn-calc DIR` does, saving
// nothing, and one aligned line per variant for comparing them.
namespace kvorn {

// `dirs` as the user named them. Prints the header and one line per directory on `out`
// (CP1251, or UTF-8 with `utf8`); the script lines a run marked go to `err`, each as
// "kvorn-calc: DIR: line N: message". A directory that fails is reported on its line and the others
// still run. Returns ExitFailed when any directory failed, else ExitDone.
// With `csv` the lines are CSV in UTF-8 (cli/summary_table.h), whatever `utf8` says.
int RunSummary(const std::vector<std::string>& dirs, bool utf8, std::optional<double> maxSize,
               std::ostream& out, std::ostream& err, MemoryPlatform& platform, bool csv = false);

}  // namespace kvorn
