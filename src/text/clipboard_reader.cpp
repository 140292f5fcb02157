#include "text/clipboard_reader.h"

#include "text/str.h"

namespace kvorn {

bool ClipboardToStrings(LineList* list, Clipboard& clipboard) {
    if (list == nullptr) return false;
    list->Clear();
    if (!clipboard.HasText()) return false;
    clipboard.Open();
    try {
        std::string text = clipboard.Text();
        // The clipboard's text ends at its first zero byte.
        if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
        list->SetLines(SplitLines(text));
        clipboard.Empty();
    } catch (...) {
        clipboard.Close();
        throw;
    }
    clipboard.Close();
    return list->Count() > 0;
}

}  // namespace kvorn
