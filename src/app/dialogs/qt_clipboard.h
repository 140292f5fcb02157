#pragma once
#include <string>

#include "text/clipboard.h"

namespace kvorn {

// The desktop's clipboard through Qt. Its text is Unicode; the program gets it in CP1251
// (characters the code page lacks become "?"). Emptying takes the clipboard over with no
// content at all: on X11 the text belongs to the program that copied it, and only a new
// owner without text makes the next look find none.
class QtClipboard : public Clipboard {
  public:
    bool HasText() override;
    std::string Text() override;
    void Empty() override;
};

}  // namespace kvorn
