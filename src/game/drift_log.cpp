/*
 * Turns plan updates into CSV lines and adds them to the end of the game's log. Names and notes
 * pass the formula guard before they go from CP1251 to UTF-8; the drift texts go to the CSV writer
 * as they came.
 */
#include "game/drift_log.h"

#include <fstream>
#include <system_error>

#include "encoding/cp1251_table.h"
#include "encoding/platform_error.h"
#include "text/csv.h"

namespace kvorn {

namespace {

std::string RowText(const DriftRow& row) {
    return CsvRow({std::to_string(row.Turn), std::to_string(row.Planet),
                   Utf8FromCp1251(FormulaSafeText(row.Name)), std::to_string(row.Variant),
                   std::to_string(row.PlanStart), row.Size, row.Res, row.Pop, row.Col, row.Ind,
                   row.Cap, Utf8FromCp1251(FormulaSafeText(row.Note))});
}

}  // namespace

// The order here must match the fields in RowText, or values land under the wrong heading.
std::vector<std::string> DriftLogHeader() {
    return {"turn", "planet", "name", "variant", "plan start", "Size", "Res",
            "Pop",  "COL",    "IND",  "CAP",     "note"};
}

void AppendDriftRows(const std::filesystem::path& gameDir, const std::vector<DriftRow>& rows) {
    if (rows.empty()) return;
    const std::filesystem::path file = gameDir / DriftLogFileName;
    std::error_code ec;
    const bool isNew = !std::filesystem::exists(file, ec);
    std::string text;
    if (isNew) text = CsvRow(DriftLogHeader());
    for (const DriftRow& row : rows) text += RowText(row);
    // The rows of one update are appended in one write.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing now lets the check below see a failed write, which the destructor would swallow.
    if (out) out.flush();
    if (!out) throw PlatformError("Cannot create file ", file);
}

}  // namespace kvorn
