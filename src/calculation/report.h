#pragma once
#include <string>
#include <vector>

#include "form/main_form.h"
#include "form/session_fwd.h"

// The report's text after a calculation and for the save-as report. Only memos are touched
// here: the files are written by the layer that saves variants.
namespace kvorn {

// The four footer lines under the table (an empty line, copyright, home pages, e-mail).
std::vector<std::string> FooterLines();

// What a calculation does after the closing rule, in the memos alone: the report into Memo3,
// the footer lines under the table in Memo1.
void AssembleReport(Session& session);

// The save-as report into Memo3: what Memo1 holds, an empty line, the script and the note,
// with no footer of its own (the footer it holds is the one the calculation put in Memo1).
void AssembleSaveAsReport(MainForm& form);

}  // namespace kvorn
