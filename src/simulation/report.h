#pragma once
#include <string>
#include <vector>

#include "form/session.h"

// Report assembly after a calculation, and the save-as report.
namespace kvorn {

// The four footer lines under the table (an empty line, copyright, home pages, e-mail).
std::vector<std::string> FooterLines();

// Steps after the closing rule that touch only memos: the report into Memo3, the footer
// lines under the table in Memo1.
void AssembleReport(Session& session);

// The report file name inside the variant directory: "#N(game).txt" or "NAME(game).txt".
std::string ReportFileName(Session& session);

// Steps that save: VariantDir := MakeVariantDir, the variant into HomeDir and, with
// autosave on, into VariantDir together with the report file.
void SaveAfterCalculation(Session& session);

// The Calculate button: RunCalculation, then AssembleReport and SaveAfterCalculation.
void SpeedButton1Click(Session& session);

// Saves the report of what Memo1 holds into a file chosen in SD1.
void SpeedButton3Click(Session& session);

}  // namespace kvorn
