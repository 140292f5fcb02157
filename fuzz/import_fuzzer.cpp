// Fuzzes the clipboard import: any clipboard text through the import button. It must fill
// fields or show one of its messages, and touch nothing but the eight planet fields.
#include <cstdint>
#include <string>

#include "form/memory_form.h"
#include "form/session.h"
#include "import/clipboard_import.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        __builtin_trap();
    }
    (void)what;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kvorn::MemoryForm form;
    static kvorn::MemoryPlatform platform;
    static kvorn::Session session(form, platform);  // the column record lives across inputs
    platform.Messages.clear();
    platform.Clip.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string game = form.Edit2().Text(), turn = form.SETurn().Text();
    const auto script = form.Memo2().Lines();
    kvorn::BitBtn1Click(session);
    Check(!platform.Clip.HasText(), "the clipboard is emptied after every read");
    Check(platform.Messages.size() <= 1, "at most one message");
    Check(form.Edit2().Text() == game && form.SETurn().Text() == turn &&
              form.Memo2().Lines() == script,
          "only the planet fields change");
    return 0;
}
