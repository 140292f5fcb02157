#include "variants/saved_calculation.h"

#include <string>
#include <system_error>
#include <vector>

#include "calculation/calculation_run.h"
#include "calculation/report.h"
#include "encoding/native_name.h"
#include "form/session.h"
#include "paths/directories.h"
#include "paths/variant_dir_name.h"
#include "settings/text_file.h"
#include "variants/variant_store.h"

namespace kvorn {

bool CalculateVariant(Session& s, bool withReport, std::vector<ScriptMark>* marks) {
    if (!RunCalculation(s, marks)) return false;
    if (withReport) {
        AssembleReport(s);
    } else {
        // The footer as the report assembly puts it under the table, without the report:
        // it would hold a second copy of the script.
        for (const std::string& line : FooterLines()) s.Form.Memo1().Add(line);
    }
    return true;
}

void SaveCalculation(Session& s, ReportPlace place) {
    ProgramState& state = s.State;
    const VariantNames names = NormaliseVariantFields(s);
    state.VariantDir = VariantDirOf(state.HomeDir, names);
    // The report is one file of the variant's save, written with the other four.
    const std::vector<SavedText> report = {
        {PathFromCp1251(ReportFileNameOf(names)), &s.Form.Memo3()}};
    if (place == ReportPlace::HomeDirectory) {
        SaveVariant(s, state.HomeDir, {}, report);
        return;
    }
    if (place == ReportPlace::VariantDirectory) {
        SaveVariant(s, state.HomeDir);
        if (!s.Form.CheckBox2().Checked()) return;
    }
    // Its result does not matter: a directory that could not be made fails the first
    // write into it, with a message that names the file.
    ForceDirs(state.VariantDir);
    SaveVariant(s, state.VariantDir, {}, report);
}

void SpeedButton1Click(Session& s) {
    if (s.State.RunInProgress) return;
    if (!CalculateVariant(s, true)) return;
    SaveCalculation(s, ReportPlace::VariantDirectory);
}

std::filesystem::path SaveDialogDirectory(Session& s) {
    // Before the first calculation of a run the variant's directory is not known yet, but the
    // variant loaded at start may well be stored already.
    const std::filesystem::path variantDir =
        s.State.VariantDir.empty() ? VariantDirOfFields(s) : s.State.VariantDir;
    std::error_code ec;
    return std::filesystem::is_directory(variantDir, ec) ? variantDir : s.State.HomeDir;
}

void SpeedButton3Click(Session& s) {
    if (s.State.RunInProgress) return;
    SaveDialog& dialog = s.Form.SD1();
    // The name is the one the automatic report has.
    dialog.SetInitialDir(SaveDialogDirectory(s));
    dialog.ProposedName = PathFromCp1251(ReportFileName(s));
    if (!dialog.Execute()) return;
    AssembleSaveAsReport(s.Form);
    SaveLinesToFile(s.Form.Memo3(), dialog.FileName());
}

}  // namespace kvorn
