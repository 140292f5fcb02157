#include "encoding/literal.h"

#include "encoding/cp1251_table.h"
#include "encoding/utf8.h"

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
    std::string out;
    out.reserve(utf8Literal.size());
    for (std::size_t pos = 0; pos < utf8Literal.size();) {
        char32_t c = 0;
        if (DecodeUtf8(utf8Literal, pos, c)) {
            out.push_back(IsTextCharacter(c) ? Cp1251Byte(c) : '?');
        } else {
            out.push_back('?');
            ++pos;
        }
    }
    return out;
}

}  // namespace kvorn
