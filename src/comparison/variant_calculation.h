#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/memory_form.h"
#include "form/session.h"

// One variant directory calculated away from the window: loaded as opening a stored variant
// does, calculated as the Calculate button does, the report assembled; nothing is saved.
// Each calculation has an in-memory window of its own, so variants never see each other
// nor the player's window. kvorn-calc and the comparison of variants both run on it.
namespace kvorn {

class VariantCalculation {
  public:
    enum class Outcome {
        Done,       // the table is complete and the report assembled
        NotLoaded,  // a file of the directory could not be read; nothing was calculated
        Failed,     // a starting value did not convert, or the arithmetic faulted
    };

    explicit VariantCalculation(MemoryPlatform& platform);
    VariantCalculation(const VariantCalculation&) = delete;
    VariantCalculation& operator=(const VariantCalculation&) = delete;

    // `dir` is a CP1251 directory name ending in the separator. The size ceiling is
    // `maxSize`, else MaxSizePlanet of section COMMON in the directory's settings file,
    // else 2500.
    Outcome Run(const std::string& dir, std::optional<double> maxSize);

    MemoryForm& Form() { return form_; }
    Session& CalculationSession() { return session_; }

    // The text of the error that ended the calculation; empty when it was done.
    const std::string& Error() const { return error_; }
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
    std::vector<std::string> table_;
    std::vector<std::pair<std::size_t, std::string>> markedLines_;

    void CollectMarkedLines(const std::vector<std::string>& scriptBefore);
};

}  // namespace kvorn
