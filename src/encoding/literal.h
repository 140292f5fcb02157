#pragma once
#include <string>
#include <string_view>

namespace kvorn {

// The program's own Russian texts are written in the sources as UTF-8 for readability;
// this turns such a literal into the CP1251 bytes the program works with. It knows ASCII,
// the Cyrillic letters А..я, Ё and ё and the few signs the texts use; anything else becomes
// "?", which the tests of every literal would show. Not the boundary for user text: that is
// encoding/cp1251.h.
std::string Cp1251(std::string_view utf8Literal);

}  // namespace kvorn
