#pragma once
#include "text/clipboard.h"
#include "text/line_list.h"

namespace kvorn {

// Reads the clipboard's text into `list` as lines and empties the clipboard. True when the
// list received at least one line. With no list: false, nothing touched. With no text on
// the clipboard: the list is cleared and the clipboard left alone.
bool ClipboardToStrings(LineList* list, Clipboard& clipboard);

}  // namespace kvorn
