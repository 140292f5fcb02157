#include "cli/calculator.h"

#include <new>
#include <optional>
#include <ostream>

#include "cli/calculator_options.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/option_table.h"
#include "cli/terminal_text.h"
#include "user_locale/user_locale.h"

namespace kvorn {

namespace {

// The in-memory platform with the user's date format and decimal separator, from the same
// locale data as the window's, so that kvorn-calc reads the starting values the window saved.
class UserLocalePlatform final : public MemoryPlatform {
  public:
    std::string NowText() override { return UserNowText(); }
    char DecimalSeparator() override { return UserDecimalSeparator(); }
    char GroupSeparator() override { return UserGroupSeparator(); }
};

int RunCalculatorOrThrow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         MemoryPlatform& platform, bool utf8ByDefault) {
    std::string problem;
    const std::optional<CalculatorOptions> options = ParseArguments(args, problem);
    if (!options) {
        err << MessagePrefix << problem << "\n" << TryHelp;
        return ExitUsage;
    }
    const ModeRun run{*options, options->Utf8.value_or(utf8ByDefault), out, err, platform};
    return ModeRowOf(options->Chosen).Run(run);
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    UserLocalePlatform platform;
    return RunCalculator(args, out, err, platform, UserLocaleIsUtf8());
}

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform, bool utf8ByDefault) {
    // std::bad_alloc is the one exception turned into an exit status here. A PlatformError from
    // saving is handled next to the Save call.
    try {
        return RunCalculatorOrThrow(args, out, err, platform, utf8ByDefault);
    } catch (const std::bad_alloc&) {
        // Anywhere else (printing, saving): everything taken is given back by the unwinding.
        err << MessagePrefix << OutOfMemoryText << "\n";
        return ExitFailed;
    }
}

}  // namespace kvorn
