/*
 * Prints the program's name and version on one line and reports success.
 */
#include <ostream>

#include "build_info.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

int RunVersionMode(const ModeRun& run) {
    run.Out << "kvorn-calc " << build_info::VersionText << "\n";
    return ExitDone;
}

}  // namespace kvorn
