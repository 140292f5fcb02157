#include "simulation/report.h"

#include "build_info.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "simulation/calculation_run.h"
#include "text/native_name.h"
#include "text/str.h"
#include "variants/path_names.h"
#include "variants/variant_store.h"

namespace kvorn {

namespace {

constexpr const char* ScriptHeading = "     GRAPHIC (COL,CAP)";
constexpr const char* ScriptRule = "---------------------------";
constexpr const char* NoteHeading = "________NOTE________";
constexpr const char* StarLine = "*************************************************";

// The script as the player reads it in a report: blank lines left out, the others trimmed,
// marked lines in their marked form.
void AddScriptBlock(const Memo& script, Memo& report) {
    report.Add(ScriptHeading);
    report.Add(ScriptRule);
    for (const std::string& line : script.Lines()) {
        std::string trimmed = TrimmedCopy(line);
        if (!trimmed.empty()) report.Add(std::move(trimmed));
    }
    report.Add(ScriptRule);
}

void AddNoteBlock(const Memo& note, Memo& report) {
    report.Add("");
    report.Add(NoteHeading);
    report.AddLines(note);
}

// What both reports share: the result memo, an empty line, the script and the note.
void BuildReportBody(MainForm& f) {
    Memo& report = f.Memo3();
    report.CopyFrom(f.Memo1());
    report.Add("");
    if (f.Memo2().Count() > 0) AddScriptBlock(f.Memo2(), report);
    if (report.Count() > 0) AddNoteBlock(f.MemoNote(), report);
}

}  // namespace

std::vector<std::string> FooterLines() {
    return {"", build_info::CopyRight, build_info::HomePages,
            std::string("e-mail: ") + build_info::EMail};
}

void AssembleReport(Session& s) {
    MainForm& f = s.Form;
    // The report takes the table before the footer goes under it in Memo1.
    BuildReportBody(f);
    const std::vector<std::string> footer = FooterLines();
    for (const std::string& line : footer) f.Memo1().Add(line);

    Memo& report = f.Memo3();
    report.Add("");
    report.Add(StarLine);
    for (const std::string& line : footer) report.Add(line);
    report.Add("");
}

std::string ReportFileName(Session& s) {
    MainForm& f = s.Form;
    // MakeVariantDir has already made the game fit for a file name; the treatment is
    // repeated here so that the report cannot leave the variant directory whatever ran
    // in between.
    const std::string game = DirectoryNameCopy(f.Edit2().Text());
    const std::string planet = f.SEPlanet().Value() > 0
                                   ? "#" + DirectoryNameCopy(f.SEPlanet().Text())
                                   : DirectoryNameCopy(f.EditNameP().Text());
    return planet + "(" + game + ").txt";
}

void SaveAfterCalculation(Session& s) {
    ProgramState& state = s.State;
    state.VariantDir = MakeVariantDir(s);
    SaveVariant(s, state.HomeDir);
    if (!s.Form.CheckBox2().Checked()) return;
    // Its result does not matter: a directory that could not be made fails the first
    // write into it, with a message that names the file.
    ForceDirs(state.VariantDir);
    // The report is one file of the variant's save, written with the other four.
    SaveVariant(s, state.VariantDir, {},
                {{PathFromCp1251(ReportFileName(s)), s.Form.Memo3().Lines()}});
}

void SpeedButton1Click(Session& s) {
    if (s.State.RunInProgress) return;
    if (!RunCalculation(s)) return;
    AssembleReport(s);
    SaveAfterCalculation(s);
}

void SpeedButton3Click(Session& s) {
    if (s.State.RunInProgress) return;
    SaveDialog& dialog = s.Form.SD1();
    // The dialog opens in the variant's directory once a save has made it, else in the home
    // directory, with the name the automatic report has.
    const std::filesystem::path& variantDir = s.State.VariantDir;
    std::error_code ec;
    const bool stored = !variantDir.empty() && std::filesystem::is_directory(variantDir, ec);
    dialog.SetInitialDir(stored ? variantDir : s.State.HomeDir);
    dialog.ProposedName = PathFromCp1251(ReportFileName(s));
    if (!dialog.Execute()) return;
    BuildReportBody(s.Form);
    WriteTextLines(dialog.FileName(), s.Form.Memo3().Lines());
}

}  // namespace kvorn
