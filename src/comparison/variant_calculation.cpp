#include "comparison/variant_calculation.h"

#include <algorithm>

#include "form/platform_error.h"
#include "notes/note_forms.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "simulation/calculation_run.h"
#include "simulation/report.h"
#include "variants/program_settings.h"
#include "variants/variant_store.h"

namespace kvorn {

VariantCalculation::VariantCalculation(MemoryPlatform& platform) : session_(form_, platform) {
    BindHandlers(session_);
    // A fresh window shows the note form; a variant stored without a note keeps it.
    form_.MemoNote().SetLines(NoteFormLines());
}

void VariantCalculation::Fail(const PlatformError& error) {
    error_ = error.what();
    failure_ = error;
}

VariantCalculation::Outcome VariantCalculation::Run(const std::filesystem::path& given,
                                                    std::optional<double> maxSize) {
    // The variant directory stands in for the home directory: nothing outside it is read
    // or written.
    const std::filesystem::path dir = AsDirectory(given);
    session_.State.HomeDir = dir;
    // The window starts on the defaults in an empty directory; here that would be a table
    // of the defaults reported as a success.
    if (!FileExists(dir / SettingsFileName)) {
        Fail(PlatformError("", given,
                           std::string(" holds no stored variant (no ") + SettingsFileName + ")"));
        return Outcome::NotLoaded;
    }
    try {
        LoadVariant(session_, dir);
    } catch (const PlatformError& e) {
        Fail(e);
        return Outcome::NotLoaded;
    }
    session_.State.MaxSizePlanet = maxSize ? *maxSize : ReadMaxSizePlanet(dir);

    const std::vector<std::string> scriptBefore = form_.Memo2().Lines();
    // The stored table is no output: after a starting value that does not convert, the
    // memo stays empty; after an arithmetic fault it holds what the run wrote.
    form_.Memo1().Clear();
    try {
        RunCalculation(session_);
    } catch (const PlatformError& e) {
        Fail(e);
        table_ = form_.Memo1().Lines();
        CollectMarkedLines(scriptBefore);
        return Outcome::Failed;
    }
    table_ = form_.Memo1().Lines();
    CollectMarkedLines(scriptBefore);
    AssembleReport(session_);
    return Outcome::Done;
}

void VariantCalculation::CollectMarkedLines(const std::vector<std::string>& scriptBefore) {
    // The run only ever replaces lines, so the script keeps its length.
    const Memo& after = form_.Memo2();
    const std::size_t count = std::min(scriptBefore.size(), after.Count());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = after.Line(i);
        if (line == scriptBefore[i]) continue;
        const std::string prefix = ";" + scriptBefore[i] + " -> ";
        markedLines_.emplace_back(i + 1,
                                  line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
    }
}

}  // namespace kvorn
