#include "simulation/report.h"

#include <string_view>

#include "build_info.h"
#include "text/str.h"

namespace kvorn {

namespace {

constexpr const char* ScriptHeading = "     GRAPHIC (COL,CAP)";
constexpr const char* ScriptRule = "---------------------------";
constexpr const char* NoteHeading = "________NOTE________";
constexpr const char* StarLine = "*************************************************";

// The script as the player reads it in a report: blank lines left out, the others trimmed,
// marked lines in their marked form. Line by line, so that a long script is never copied
// into a vector of lines on the way.
void AddScriptBlock(const Memo& script, Memo& report) {
    report.Add(ScriptHeading);
    report.Add(ScriptRule);
    for (std::size_t i = 0; i < script.Count(); ++i) {
        const std::string_view trimmed = TrimmedView(script.LineText(i));
        if (!trimmed.empty()) report.Add(std::string(trimmed));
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

void AssembleSaveAsReport(MainForm& f) { BuildReportBody(f); }

}  // namespace kvorn
