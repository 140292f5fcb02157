#pragma once
#include <string>
#include <vector>

#include "form/session_fwd.h"

// The note's bookkeeping forms and the built-in description of the command language.
namespace kvorn {

std::vector<std::string> NoteFormLines();   // the note at start, 14 lines
std::vector<std::string> TurnBlockLines();  // "Аморфный Ход", 16 lines
std::vector<std::string> TableFormLines();  // 15 lines of 140 characters
std::vector<std::string> DescriptionLines(const std::string& dateTimeText);  // 49 lines

void N2Click(Session& session);
void N3Click(Session& session);
void N4Click(Session& session);
void SpeedButton5Click(Session& session);

}  // namespace kvorn
