// Fuzzes the clipboard import: any clipboard text through the import button. It must fill
// fields or show one of its messages, and touch nothing but the eight planet fields. With
// several planets on the clipboard the player is asked which one to take; the input's length
// decides whether one is taken, and taking none leaves the clipboard and the fields as they
// were.
#include <cstdint>
#include <optional>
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
    platform.PlanetQuestions.clear();
    platform.PlanetAnswers = {size % 2 ? std::optional<std::size_t>(size / 2 % 4) : std::nullopt};
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform.Clip.SetText(text);
    const std::string game = form.Edit2().Text(), turn = form.SETurn().Text();
    const std::string pop = form.EditPop().Text(), sizeField = form.EditSize().Text();
    const auto script = form.Memo2().Lines();
    kvorn::BitBtn1Click(session);
    const bool noneTaken = !platform.PlanetQuestions.empty() &&
                           !(size % 2 && size / 2 % 4 < platform.PlanetQuestions[0].size());
    if (noneTaken) {
        Check(platform.Clip.HasText() && platform.Clip.Text() == text,
              "taking none leaves the clipboard");
        Check(form.EditPop().Text() == pop && form.EditSize().Text() == sizeField,
              "taking none leaves the fields");
    } else {
        Check(!platform.Clip.HasText(), "the clipboard is emptied after every read");
    }
    Check(platform.Messages.size() <= 1, "at most one message");
    Check(form.Edit2().Text() == game && form.SETurn().Text() == turn &&
              form.Memo2().Lines() == script,
          "only the planet fields change");
    return 0;
}
