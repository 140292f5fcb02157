#include "calculation/report.h"

#include <string_view>

#include "build_info.h"
#include "form/session.h"
#include "text/str.h"

namespace kvorn {

namespace {

constexpr const char* ScriptHeading = "     GRAPHIC (COL,CAP)";
constexpr const char* ScriptRule = "---------------------------";
constexpr const char* NoteHeading = "________NOTE________";
constexpr const char* StarLine = "*************************************************";

// Lines and bytes a report's lines take, counted before they are added: a long script's
// report then takes its room once, not by doubling.
struct Room {
    std::size_t lines = 0;
    std::size_t bytes = 0;
    void Take(std::string_view line) {
        ++lines;
        bytes += line.size();
    }
};

// The script as the player reads it in a report: blank lines left out, the others trimmed,
// marked lines in their marked form. Line by line, so that a long script is never copied
// into a vector of lines on the way.
template <typename Each>
void ForEachScriptBlockLine(const Memo& script, Each each) {
    each(ScriptHeading);
    each(ScriptRule);
    for (std::size_t i = 0; i < script.Count(); ++i) {
        const std::string_view trimmed = TrimmedView(script.LineText(i));
        if (!trimmed.empty()) each(trimmed);
    }
    each(ScriptRule);
}

// What both reports share: the result memo, an empty line, the script and the note; then
// `tail`.
void BuildReportBody(MainForm& f, const std::vector<std::string>& tail) {
    const Memo& script = f.Memo2();
    const Memo& note = f.MemoNote();
    Room room;
    room.Take("");
    if (script.Count() > 0) {
        ForEachScriptBlockLine(script, [&room](std::string_view line) { room.Take(line); });
    }
    room.Take("");
    room.Take(NoteHeading);
    for (std::size_t i = 0; i < note.Count(); ++i) room.Take(note.LineText(i));
    for (const std::string& line : tail) room.Take(line);

    Memo& report = f.Memo3();
    report.CopyFrom(f.Memo1());
    report.Reserve(room.lines, room.bytes);
    report.Add("");
    if (script.Count() > 0) {
        ForEachScriptBlockLine(script,
                               [&report](std::string_view line) { report.Add(std::string(line)); });
    }
    if (report.Count() > 0) {
        report.Add("");
        report.Add(NoteHeading);
        report.AddLines(note);
    }
    for (const std::string& line : tail) report.Add(line);
}

}  // namespace

std::vector<std::string> FooterLines() {
    return {"", build_info::CopyRight, build_info::HomePages,
            std::string("e-mail: ") + build_info::EMail};
}

void AssembleReport(Session& s) {
    MainForm& f = s.Form;
    const std::vector<std::string> footer = FooterLines();
    std::vector<std::string> tail = {"", StarLine};
    tail.insert(tail.end(), footer.begin(), footer.end());
    tail.emplace_back("");
    // The report takes the table before the footer goes under it in Memo1.
    BuildReportBody(f, tail);
    for (const std::string& line : footer) f.Memo1().Add(line);
}

void AssembleSaveAsReport(MainForm& f) { BuildReportBody(f, {}); }

}  // namespace kvorn
