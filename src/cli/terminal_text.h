#pragma once
#include <string>

#include "encoding/cp1251.h"

namespace kvorn {

// The terminal's view of a CP1251 text: the bytes as they are, or UTF-8 with --utf8.
inline std::string TerminalText(const std::string& cp1251, bool utf8) {
    return utf8 ? FromCp1251(cp1251).toStdString() : cp1251;
}

}  // namespace kvorn
