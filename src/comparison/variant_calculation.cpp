#include "comparison/variant_calculation.h"

#include <algorithm>
#include <new>

#include "calculation/report.h"
#include "encoding/platform_error.h"
#include "notes/note_forms.h"
#include "paths/directories.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "variants/program_settings.h"
#include "variants/saved_calculation.h"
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

void VariantCalculation::FailOutOfMemory() {
    // Whatever was loaded goes, so that the message itself finds room.
    form_.Memo2().Clear();
    form_.Memo3().Clear();
    Fail(PlatformError(OutOfMemoryText));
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
    } catch (const std::bad_alloc&) {
        FailOutOfMemory();
        return Outcome::NotLoaded;
    }
    session_.State.MaxSizePlanet = maxSize ? *maxSize : ReadMaxSizePlanet(dir);

    // The stored table is no output: after a starting value that does not convert, the
    // memo stays empty; after an arithmetic fault it holds what the run wrote.
    form_.Memo1().Clear();
    std::vector<ScriptMark> marks;
    bool completed = false;
    try {
        // The footer comes under a complete table; the report only when asked for
        // (AssembleReport), as it holds a second copy of the script.
        completed = CalculateVariant(session_, false, &marks);
    } catch (const PlatformError& e) {
        Fail(e);
        table_ = form_.Memo1().Lines();
        TakeMarks(marks);
        return Outcome::Failed;
    } catch (const std::bad_alloc&) {
        FailOutOfMemory();
        table_ = form_.Memo1().Lines();
        TakeMarks(marks);
        return Outcome::Failed;
    }
    // The table is Memo1 without the footer that a complete run put under it.
    const std::vector<std::string>& shown = form_.Memo1().Lines();
    const std::size_t footer = completed ? FooterLines().size() : 0;
    table_.assign(shown.begin(), shown.end() - static_cast<std::ptrdiff_t>(footer));
    TakeMarks(marks);
    return Outcome::Done;
}

void VariantCalculation::AssembleReport() {
    form_.Memo1().SetLines(table_);
    kvorn::AssembleReport(session_);
}

void VariantCalculation::Save() {
    AssembleReport();
    SaveCalculation(session_, ReportPlace::HomeDirectory);
}

void VariantCalculation::TakeMarks(const std::vector<ScriptMark>& marks) {
    markedLines_.reserve(marks.size());
    for (const ScriptMark& mark : marks) {
        markedLines_.emplace_back(mark.Index + 1, std::string(mark.Message));
    }
    // By line number, whatever order the passes marked them in.
    std::sort(markedLines_.begin(), markedLines_.end());
}

}  // namespace kvorn
