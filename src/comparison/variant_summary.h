#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparison/variant_calculation.h"
#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "simulation/result_table_reader.h"

// What a player compares between the variants of a planet: each variant calculated afresh
// from its stored inputs (comparison/variant_calculation.h), nothing saved, and the end of
// its run. kvorn-calc --summary prints it; the window lists it.
namespace kvorn {

// One variant's line of the comparison; CP1251, empty where a value is unknown.
struct SummaryLine {
    std::string Game;
    std::string Planet;
    std::string Name;
    std::string Variant;
    std::string StartTurn;
    std::string LastTurn;
    // The last row's note ("The End.  CAP=POP", "OutOfRange. Turns>300"), or the error
    // that ended the calculation.
    std::string Note;
    std::string Pop;
    std::string Ind;
    std::string Cap;
};

struct VariantSummary {
    SummaryLine Line;
    // The calculation did not complete: a file could not be read, a starting value did not
    // convert or the arithmetic faulted (the error is the line's note).
    bool Failed = false;
    // The error itself, with the real name of the file it names; nothing when done.
    std::optional<PlatformError> Failure;
    // The lines of the command script the calculation ran.
    std::size_t ScriptLines = 0;
    // The table as the run wrote it, read back; no rows when it ended before the first.
    ResultTable Table;
    // Every script line the run marked: its number counted from 1 and the message.
    std::vector<std::pair<std::size_t, std::string>> MarkedLines;
};

// The summary of a calculation that has run (VariantCalculation::Run) with `outcome`: for a
// caller that needs the calculation's window too (its inputs, its script).
VariantSummary SummarizeCalculation(VariantCalculation& calculation,
                                    VariantCalculation::Outcome outcome);

// Calculates the variant stored in `dir` (as the user named it) with the size
// ceiling `maxSize`, else the one its settings file keeps. Reads only inside `dir` and
// writes nothing. `platform` gives the clock and the decimal separator of the starting
// values.
VariantSummary SummarizeVariant(const std::filesystem::path& dir, std::optional<double> maxSize,
                                MemoryPlatform& platform);

}  // namespace kvorn
