/*
 * Builds the whole --help text from the mode, option and section tables, so a new row there
 * appears in the help without a change here. The usage lines come first, then the modes'
 * descriptions, then the options section by section, and the exit codes last.
 */
#include <ostream>

#include "cli/exit_status.h"
#include "cli/option_table.h"

namespace kvorn {

namespace {

// An option's help begins in this column, or three blanks after a longer name.
constexpr std::size_t HelpColumn = 16;
constexpr std::string_view HelpIndent = "  ";

constexpr const char* ExitStatusHelp =
    "Exit codes: 0 done, 1 the calculation or a file failed (with --summary: of any DIR;\n"
    "with --import: of any planet, the others still done),\n"
    "2 bad arguments, 3 no value in the range meets the goal (the best reached is shown).\n";

// "  --max-size N  size ceiling ...", its further lines under the first.
void AddEntry(std::string& text, std::string_view label, std::string_view help) {
    text += HelpIndent;
    text += label;
    const std::size_t used = HelpIndent.size() + label.size();
    // At least two blanks must fit before the column: "--max-size N" ends at 14 and is padded to
    // 16, while "--seek TARGET GOAL" ends at 20 and gets three blanks instead.
    text += used + 2 <= HelpColumn ? std::string(HelpColumn - used, ' ') : std::string(3, ' ');
    for (std::size_t at = 0;;) {
        const std::size_t end = help.find('\n', at);
        // On the last line `end` is npos, and substr cuts the oversized length to what is left.
        text += help.substr(at, end - at);
        text += "\n";
        if (end == std::string_view::npos) break;
        text += std::string(HelpColumn, ' ');
        at = end + 1;
    }
}

}  // namespace

std::string HelpText() {
    std::string text;
    const char* lead = "Usage: kvorn-calc ";
    for (const ModeRow& mode : ModeTable()) {
        if (mode.Usage.empty()) continue;
        text += lead;
        text += mode.Usage;
        text += "\n";
        // As wide as the first lead, so that the later usage lines stand under it.
        lead = "       kvorn-calc ";
    }
    for (const ModeRow& mode : ModeTable()) {
        if (mode.Description.empty()) continue;
        text += mode.Description;
        text += "\n";
    }
    for (const HelpSectionRow& section : HelpSections()) {
        if (!section.Heading.empty()) {
            text += section.Heading;
            text += "\n";
        }
        for (const OptionRow& row : OptionTable()) {
            // An option with no help of its own, such as --max, gets no entry.
            if (row.Section != section.Section || row.Help.empty()) continue;
            std::string label(row.Name);
            if (!row.Arguments.empty()) label += " " + std::string(row.Arguments);
            AddEntry(text, label, row.Help);
        }
        for (const HelpWord& word : section.Words) AddEntry(text, word.Word, word.Help);
    }
    return text + ExitStatusHelp;
}

int RunHelpMode(const ModeRun& run) {
    run.Out << HelpText();
    return ExitDone;
}

}  // namespace kvorn
