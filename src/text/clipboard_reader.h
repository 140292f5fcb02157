#pragma once
#include <optional>
#include <string>
#include <vector>

#include "text/clipboard.h"
#include "text/line_list.h"

namespace kvorn {

// Reads the clipboard's text into `list` as lines and empties the clipboard. True when the
// list received at least one line. With no list: false, nothing touched. With no text on
// the clipboard: the list is cleared and the clipboard left alone.
bool ClipboardToStrings(LineList* list, Clipboard& clipboard);

// The lines ClipboardToStrings would read, leaving the clipboard as it is; nothing when it
// holds no text. For a look before deciding whether to read at all.
std::optional<std::vector<std::string>> PeekClipboardLines(Clipboard& clipboard);

// Empties the clipboard if it still holds `lines` (as PeekClipboardLines gave them): what
// was taken from it is gone from it, and anything copied since stays.
void EmptyClipboardHolding(Clipboard& clipboard, const std::vector<std::string>& lines);

}  // namespace kvorn
