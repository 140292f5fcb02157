#include <ostream>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/table_mode.h"
#include "cli/terminal_text.h"
#include "encoding/platform_error.h"

namespace kvorn {

// The table as `kvorn-calc DIR` prints it; after a complete run, the variant and its report
// saved back into DIR as the Calculate button saves them.
int RunSaveMode(const ModeRun& run) {
    const std::optional<std::filesystem::path> dir = VariantDirectory(run);
    if (!dir) return ExitUsage;
    VariantCalculation calculation(run.Platform);
    if (const int status = CalculateAndPrint(run, calculation, *dir); status != ExitDone) {
        return status;
    }
    try {
        calculation.Save();
    } catch (const PlatformError& e) {
        SayWarnings(run, calculation.CalculationSession());
        run.Err << MessagePrefix << TerminalError(e, run.Utf8) << "\n";
        return ExitFailed;
    }
    SayWarnings(run, calculation.CalculationSession());
    return ExitDone;
}

}  // namespace kvorn
