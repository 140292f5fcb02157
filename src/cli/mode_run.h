#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "cli/calculator_options.h"
#include "form/memory_form.h"
#include "form/session.h"

// What each mode of kvorn-calc is given to run: one file a mode (table_mode.cpp,
// summary_mode.cpp, seek_mode.cpp, ...), each returning the program's exit status
// (cli/exit_status.h).
namespace kvorn {

struct ModeRun {
    const CalculatorOptions& Given;
    bool Utf8;  // the encoding chosen, else the terminal's
    std::ostream& Out;
    std::ostream& Err;
    MemoryPlatform& Platform;
};

// The one directory of a mode that takes one, as the file system names it; when it is no
// directory, says so on Err as a usage error and gives nothing.
std::optional<std::filesystem::path> VariantDirectory(const ModeRun& run);

// Says on Err what the player is to be told of `session`'s work that stopped nothing (a
// directory read or saved without its lock), and takes it out.
void SayWarnings(const ModeRun& run, Session& session);

int RunTableMode(const ModeRun& run);     // kvorn-calc DIR
int RunSaveMode(const ModeRun& run);      // kvorn-calc --save DIR
int RunSummaryMode(const ModeRun& run);   // kvorn-calc --summary DIR...
int RunSeekMode(const ModeRun& run);      // kvorn-calc --seek TARGET GOAL DIR
int RunWhatIfMode(const ModeRun& run);    // kvorn-calc --what-if TARGET FROM TO STEP DIR
int RunBestTurnMode(const ModeRun& run);  // kvorn-calc --best-turn N|new:cap|new:tf DIR
int RunImportMode(const ModeRun& run);    // kvorn-calc --import TABLE --name GAME --turn T HOME
int RunGameMode(const ModeRun& run);      // kvorn-calc --game GAMEDIR
int RunSupplyMode(const ModeRun& run);    // kvorn-calc --supply GAMEDIR
int RunLedgerMode(const ModeRun& run);    // kvorn-calc --ledger GAMEDIR
int RunShipMode(const ModeRun& run);      // kvorn-calc --ship col|cap AMOUNT@TURN GAMEDIR
int RunBudgetMode(const ModeRun& run);    // kvorn-calc --budget col|cap AMOUNT@T1-T2 GAMEDIR
int RunVersionMode(const ModeRun& run);   // kvorn-calc --version
int RunHelpMode(const ModeRun& run);      // kvorn-calc --help

}  // namespace kvorn
