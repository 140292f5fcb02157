#include "encoding/literal.h"

#include "encoding/cp1251_table.h"

namespace kvorn {

namespace {

// The characters the program's own texts are written in. Any other (the code page has more,
// the euro sign among them) becomes "?", so that a literal that strays from them shows in its
// test instead of slipping into a file.
bool IsTextCharacter(char32_t c) {
    if (c < 0x80 || (c >= U'А' && c <= U'я')) return true;
    switch (c) {
        case U'Ё':
        case U'ё':
        case U'«':
        case U'»':
        case U'—':
        case U'–':
        case U'№':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string Cp1251(std::string_view utf8Literal) {
    return Cp1251FromUtf8(utf8Literal, IsTextCharacter);
}

}  // namespace kvorn
