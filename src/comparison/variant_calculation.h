#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "simulation/command_script.h"

// One variant directory calculated away from the window: loaded as opening a stored variant
// does, calculated as the Calculate button does, the report assembled and the variant saved
// back only on request.
// Each calculation has an in-memory window of its own, so variants never see each other
// nor the player's window. kvorn-calc and the comparison of variants both run on it.
namespace kvorn {

class VariantCalculation {
  public:
    enum class Outcome {
        Done,       // the table is complete, with the report's footer under it
        NotLoaded,  // the directory holds no variant, or a file of it could not be read;
                    // nothing was calculated
        Failed,     // a starting value did not convert, the arithmetic faulted, or the
                    // memory ran out (OutOfMemoryText)
    };

    explicit VariantCalculation(MemoryPlatform& platform);
    VariantCalculation(const VariantCalculation&) = delete;
    VariantCalculation& operator=(const VariantCalculation&) = delete;

    // `dir` is the directory as the user named it. A directory without a settings file
    // holds no variant and is not calculated. The size ceiling is `maxSize`, else
    // MaxSizePlanet of section COMMON in the directory's settings file, else 2500.
    Outcome Run(const std::filesystem::path& dir, std::optional<double> maxSize);
    // After a run that was done: the report into Memo3, as the Calculate button assembles it.
    void AssembleReport();
    // After a run that was done: the report assembled, the fields normalised as the
    // Calculate button leaves them, and the variant saved back into its own directory with
    // the report beside it, as one set. Throws PlatformError as SaveVariant.
    void Save();

    MemoryForm& Form() { return form_; }
    Session& CalculationSession() { return session_; }

    // The text of the error that ended the calculation (CP1251); empty when it was done.
    const std::string& Error() const { return error_; }
    // The same error with the real name of the file it names; null when it was done.
    const PlatformError* Failure() const { return failure_ ? &*failure_ : nullptr; }
    // Memo1 as the run left it, before the report's footer lines: the heading block and the
    // rows, with the closing rule when the run completed.
    const std::vector<std::string>& Table() const { return table_; }
    // Every script line the run marked in place: its number counted from 1 and the message.
    const std::vector<std::pair<std::size_t, std::string>>& MarkedLines() const {
        return markedLines_;
    }

  private:
    MemoryForm form_;
    Session session_;
    std::string error_;
    std::optional<PlatformError> failure_;
    std::vector<std::string> table_;
    std::vector<std::pair<std::size_t, std::string>> markedLines_;

    void TakeMarks(const std::vector<ScriptMark>& marks);
    void Fail(const PlatformError& error);
    void FailOutOfMemory();
};

}  // namespace kvorn
