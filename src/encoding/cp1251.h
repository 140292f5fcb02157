#pragma once
#include <QString>
#include <string>
#include <string_view>

// The core works on CP1251 bytes, the widgets, the clipboard and the terminal on Unicode (a
// QString): the bridge between them, over the code page's table in encoding/cp1251_table.h.
namespace kvorn {

// Every byte value maps to one character (all 256 survive a round trip).
QString FromCp1251(std::string_view bytes);
// A character that code page 1251 cannot hold becomes "?" (never dropped), so the text
// keeps its length and its columns.
std::string ToCp1251(const QString& text);

}  // namespace kvorn
