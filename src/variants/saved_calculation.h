#pragma once
#include <filesystem>
#include <vector>

#include "form/session_fwd.h"
#include "simulation/command_script.h"

// A calculation and its save, written once: the Calculate button, kvorn-calc --save and the
// comparison's calculations all go through here. The report's text is the simulation's
// (AssembleReport); the files are written here.
namespace kvorn {

// Runs the calculation of the window's variant; after a run that completed, the footer
// under the table in Memo1 and, with `withReport`, the report in Memo3 (AssembleReport).
// Throws as RunCalculation; false when a run is already in progress or the run did not
// complete. `marks` as for RunCalculation.
bool CalculateVariant(Session& session, bool withReport, std::vector<ScriptMark>* marks = nullptr);

// Where a calculation's save puts the variant and its report.
enum class ReportPlace {
    // The Calculate button: the variant into HomeDir and, with autosave on, the variant and
    // the report into VariantDir, made first.
    VariantDirectory,
    // kvorn-calc --save, whose home directory is the variant's own: the variant and the
    // report into HomeDir.
    HomeDirectory,
    // The game's import of a planet: the variant and the report into VariantDir, made
    // first, as the Calculate button's autosave writes them; HomeDir is not touched.
    VariantDirectoryAlone,
};

// After a completed calculation whose report Memo3 holds: VariantDir := MakeVariantDir (the
// fields normalised), then the save `place` names. Each directory is one save: the variant's
// files and the report are written as one set. Throws PlatformError as SaveVariant.
void SaveCalculation(Session& session, ReportPlace place);

// The Calculate button: the calculation with its report, then the save into the variant
// directory.
void SpeedButton1Click(Session& session);

// Where the window's save dialogs start: the variant's directory where it is stored (made by
// this run's save, or by an earlier one for the fields as they are), else the home directory.
std::filesystem::path SaveDialogDirectory(Session& session);

// Saves the report of what Memo1 holds into a file chosen in SD1.
void SpeedButton3Click(Session& session);

}  // namespace kvorn
