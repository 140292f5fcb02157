/*
 * Holds what several modes need around their own work: checking the directory argument and passing
 * on a session's warnings.
 */
#include "cli/mode_run.h"

#include <ostream>
#include <system_error>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "platform/command_line.h"

namespace kvorn {

std::optional<std::filesystem::path> VariantDirectory(const ModeRun& run) {
    // The argument is a name of the file system, and stays one.
    const std::filesystem::path given = PathFromArgument(run.Given.Dirs.front());
    // With the error code is_directory does not throw; a path that cannot be examined is reported
    // like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_directory(given, ec)) {
        run.Err << MessagePrefix << "no such directory: " << run.Given.Dirs.front() << "\n"
                << TryHelp;
        return std::nullopt;
    }
    return given;
}

void SayWarnings(const ModeRun& run, Session& session) {
    for (const PlatformError& warning : session.State.Warnings) {
        run.Err << MessagePrefix << TerminalError(warning, run.Utf8) << "\n";
    }
    // Emptied so that a second call for the same session does not repeat them.
    session.State.Warnings.clear();
}

}  // namespace kvorn
