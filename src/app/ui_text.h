#pragma once
#include <QString>

// The window's own captions and hints. The sources are UTF-8; every one of these texts is
// also representable in code page 1251, like everything the program shows.
namespace kvorn {

inline QString Ui(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace kvorn
