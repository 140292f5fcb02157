#pragma once

class QPlainTextEdit;

namespace kvorn {

// The note is kept in code page 1251: a character it cannot hold ("ü", "ß", an emoji) would
// be saved as "?" and come back so at the next start. The memo shows at once what will be
// kept: such a character, typed, pasted or dropped, becomes "?" as it arrives, and the first
// time it happens the player is told why.
void KeepNoteToCp1251(QPlainTextEdit* memo);

// Said the first time; Russian, like the program's other messages.
inline constexpr const char* NoteCharactersMessage =
    "Символы, которых нет в кодировке Windows-1251, в заметке не сохраняются: они заменены "
    "знаком \"?\".";

}  // namespace kvorn
