#include "text/clipboard_reader.h"

#include "text/str.h"

namespace kvorn {

namespace {

// The open clipboard's text as lines; the text ends at its first zero byte.
std::vector<std::string> TextLines(Clipboard& clipboard) {
    std::string text = clipboard.Text();
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return SplitLines(text);
}

// Runs `use` on the opened clipboard and closes it again, also when `use` throws.
template <class Use>
auto WithOpenClipboard(Clipboard& clipboard, Use use) {
    clipboard.Open();
    try {
        auto result = use();
        clipboard.Close();
        return result;
    } catch (...) {
        clipboard.Close();
        throw;
    }
}

}  // namespace

bool ClipboardToStrings(LineList* list, Clipboard& clipboard) {
    if (list == nullptr) return false;
    list->Clear();
    if (!clipboard.HasText()) return false;
    WithOpenClipboard(clipboard, [&] {
        list->SetLines(TextLines(clipboard));
        clipboard.Empty();
        return true;
    });
    return list->Count() > 0;
}

std::optional<std::vector<std::string>> PeekClipboardLines(Clipboard& clipboard) {
    if (!clipboard.HasText()) return std::nullopt;
    return WithOpenClipboard(clipboard, [&] { return TextLines(clipboard); });
}

void EmptyClipboardHolding(Clipboard& clipboard, const std::vector<std::string>& lines) {
    if (!clipboard.HasText()) return;
    WithOpenClipboard(clipboard, [&] {
        if (TextLines(clipboard) == lines) clipboard.Empty();
        return true;
    });
}

}  // namespace kvorn
