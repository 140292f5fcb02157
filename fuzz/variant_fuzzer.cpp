// Fuzzes loading a variant from a directory of arbitrary files: the input is cut into the
// four files of a variant. Loading must never crash, and a load followed by a save and a
// second load must give the same window.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "variants/variant_store.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::string MakeDir(const char* name) {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string d = base + "/kvorn-variant-fuzz-" + std::to_string(getpid()) + "-" + name + "/";
    std::filesystem::create_directories(d);
    return d;
}

struct Snapshot {
    std::vector<std::string> texts;
    std::vector<std::string> note, result, script;
    bool tf, save;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(kvorn::MemoryForm& f) {
    Snapshot s;
    for (kvorn::TextControl* c :
         {&f.Edit2(), static_cast<kvorn::TextControl*>(&f.SETurn()),
          static_cast<kvorn::TextControl*>(&f.SEPlanet()), &f.EditNameP(),
          static_cast<kvorn::TextControl*>(&f.SEVar()), &f.EditSize(), &f.EditRes(), &f.EditPop(),
          &f.EditCOL(), &f.EditIND(), &f.EditCAP()}) {
        s.texts.push_back(c->Text());
    }
    s.note = f.MemoNote().Lines();
    s.result = f.Memo1().Lines();
    s.script = f.Memo2().Lines();
    s.tf = f.CheckBox1().Checked();
    s.save = f.CheckBox2().Checked();
    return s;
}

// A fresh window with its handlers bound.
struct Window {
    explicit Window(kvorn::WindowServices& platform) : session(form, platform) {
        kvorn::BindHandlers(session);
    }
    kvorn::MemoryForm form;
    kvorn::Session session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string source = MakeDir("source");
    static const std::string copy = MakeDir("copy");
    static const char* names[] = {"Kvorn_1.ini", "NOTE.txt", "Result.txt", "COL_CAP.txt"};
    std::string input(reinterpret_cast<const char*>(data), size);
    // Files are separated by the byte 0x01; a missing piece means a missing file.
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::filesystem::remove(source + names[i]);
        if (start > input.size()) continue;
        std::size_t end = input.find('\x01', start);
        if (end == std::string::npos) end = input.size();
        std::ofstream(source + names[i], std::ios::binary) << input.substr(start, end - start);
        start = end + 1;
    }
    kvorn::MemoryPlatform platform;
    platform.FixedNow = "19.12.2026 10:00:00";
    Window first(platform);
    kvorn::LoadVariant(first.session, source);
    const Snapshot loaded = Take(first.form);
    kvorn::SaveVariant(first.session, copy);
    Window second(platform);
    kvorn::LoadVariant(second.session, copy);
    const Snapshot reloaded = Take(second.form);
    // Texts are stored trimmed, so a second round must be stable even where the first
    // was not.
    kvorn::SaveVariant(second.session, copy);
    Window third(platform);
    kvorn::LoadVariant(third.session, copy);
    Check(Take(third.form) == reloaded);
    Check(loaded == reloaded);
    return 0;
}
