#pragma once
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/session_fwd.h"

// The main window's own small handlers.
namespace kvorn {

// What Label10 and Memo1 show when the window is created, before a variant is loaded.
inline constexpr const char* InitialLabel10Caption =
    "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |";
std::vector<std::string> InitialMemo1Lines();

// Trims the field's text and gives it `fallback` when nothing is left; returns the new text.
std::string TrimToFallback(TextControl& field, const char* fallback);

// Gives an emptied spin edit the value 0.
void ZeroIfEmpty(SpinEdit& spin);

// Runs when the focus leaves one of the ten bound input fields: trims the text fields and
// gives every empty field its fallback.
void Edit2Exit(Session& session);

// Runs when CheckBox1 (terraforming) changes: the table's columns change with it, so
// Label10 takes the matching heading.
void CheckBox1Click(Session& session);

}  // namespace kvorn
