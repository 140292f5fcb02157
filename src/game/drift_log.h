#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The drift log "Turns.csv" in the game's directory: one row per planet and turn update, the
// plan's prediction for the imported turn against what the client's table says. CSV as the
// program's other tables: UTF-8, ",", "." and LF; the texts are kept from being read as
// formulas.
namespace kvorn {

inline constexpr const char* DriftLogFileName = "Turns.csv";

// One update of a plan. The six drifts are actual − predicted with two decimals; all empty
// when the prediction has none (Note says why: "past the plan's end").
struct DriftRow {
    std::int32_t Turn = 0;  // the imported turn
    std::int32_t Planet = 0;
    std::string Name;  // CP1251
    std::int32_t Variant = 0;
    std::int32_t PlanStart = 0;  // the plan's start turn before the update
    std::string Size, Res, Pop, Col, Ind, Cap;
    std::string Note;  // CP1251
};

// The log's header fields.
std::vector<std::string> DriftLogHeader();

// Appends the rows to the log, the header first when the log is new. Throws PlatformError
// "Cannot create file <name>" when it cannot be written.
void AppendDriftRows(const std::filesystem::path& gameDir, const std::vector<DriftRow>& rows);

}  // namespace kvorn
