/*
 * Keeps the main window's inputs filled and its table heading in step with CheckBox1. Leaving a
 * field normalizes all the bound inputs together, not just the one left. The handlers hold no
 * state of their own and work on the session's form.
 */
#include "form/form1_handlers.h"

#include "form/session.h"
#include "simulation/result_table_format.h"
#include "text/str.h"

namespace kvorn {

std::vector<std::string> InitialMemo1Lines() {
    return {"============================================================+", InitialLabel10Caption,
            "====+=======+=======+=======+=======+=======+=======+=======+"};
}

std::string TrimToFallback(TextControl& field, const char* fallback) {
    std::string text = TrimmedCopy(field.Text());
    if (text.empty()) text = fallback;
    field.SetText(text);
    return text;
}

// Only an empty text is replaced. One that is not a number stays as typed, although Value() reads
// it as 0.
void ZeroIfEmpty(SpinEdit& spin) {
    if (spin.Text().empty()) spin.SetValue(0);
}

void Edit2Exit(Session& s) {
    MainForm& f = s.Form;
    // Trimming comes before the fallbacks, so that a field holding only blanks counts as empty
    // below. The spin edits are not trimmed.
    for (TextControl* field : {&f.Edit2(), &f.EditSize(), &f.EditRes(), &f.EditPop(), &f.EditCOL(),
                               &f.EditIND(), &f.EditCAP(), &f.EditNameP()}) {
        field->SetText(TrimmedCopy(field->Text()));
    }
    // The fallbacks differ from the form's initial values for the game, the variant and
    // Pop: an emptied game is "EmptyGame", an emptied variant 0, an emptied Pop "0".
    auto fallbackText = [](TextControl& field, const char* text) {
        if (field.Text().empty()) field.SetText(text);
    };
    ZeroIfEmpty(f.SEPlanet());
    fallbackText(f.EditNameP(), "None");
    ZeroIfEmpty(f.SETurn());
    ZeroIfEmpty(f.SEVar());
    fallbackText(f.Edit2(), "EmptyGame");
    fallbackText(f.EditSize(), "1000");
    fallbackText(f.EditRes(), "10");
    fallbackText(f.EditPop(), "0");
    fallbackText(f.EditCOL(), "0");
    fallbackText(f.EditIND(), "0");
    fallbackText(f.EditCAP(), "0");
}

void CheckBox1Click(Session& s) {
    s.Form.Label10().SetText(ColumnHeading(s.Form.CheckBox1().Checked()));
}

void BindHandlers(Session& s) {
    // The handler keeps a reference to the session, which must therefore outlive any state change
    // of the check box.
    s.Form.CheckBox1().OnStateChanged = [&s] { CheckBox1Click(s); };
}

}  // namespace kvorn
