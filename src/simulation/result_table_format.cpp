#include "simulation/result_table_format.h"

#include <cmath>

#include "simulation/model_run.h"
#include "text/str.h"

namespace kvorn {

namespace {

// FloatToStrPadded with blank padding, appended without building texts. FloatToStrDec takes
// its digits from the value rounded to 17 decimals (18 significant digits from 10 on) and then
// rounds half away from zero. Neither that first rounding nor the rounding of the scaled value
// below moves a value by more than a fiftieth of the margin, so away from a half of the last
// shown place the shown digits are those of the plain rounding. Values near a half, and large
// ones, go the general way.
void AppendNumber(std::string& row, double value, int width, int decimals) {
    const double magnitude = std::fabs(value);
    if (magnitude < 1e9) {
        const double scaled = magnitude * (decimals == 2 ? 100.0 : 10.0);
        auto digits = static_cast<unsigned long long>(scaled);  // below 2^37: no overflow
        const double fraction = scaled - static_cast<double>(digits);
        const double margin = 1e-12 * (magnitude > 10 ? magnitude : 10);
        if (std::fabs(fraction - 0.5) > margin) {
            if (fraction > 0.5) ++digits;
            char text[32];
            char* const end = text + sizeof text;
            char* p = end;
            for (int i = 0; i < decimals; ++i) {
                *--p = static_cast<char>('0' + digits % 10);
                digits /= 10;
            }
            *--p = '.';
            do {
                *--p = static_cast<char>('0' + digits % 10);
                digits /= 10;
            } while (digits != 0);
            if (std::signbit(value)) *--p = '-';
            const auto length = static_cast<int>(end - p);
            if (length < width) row.append(static_cast<std::size_t>(width - length), ' ');
            row.append(p, end);
            return;
        }
    }
    row += FloatToStrPadded(value, width, decimals, ' ');
}

void AddValue(std::string& row, double value) {
    row += ' ';
    AppendNumber(row, value, 7, 2);
}

void AddPercent(std::string& row, double value) {
    row += ' ';
    AppendNumber(row, value, 5, 1);
}

}  // namespace

const char* ColumnHeading(bool terraforming) {
    return terraforming ? HeadingWithTerraforming : HeadingWithoutTerraforming;
}

const ResultTableRules& RulesOf(bool terraforming) {
    static const ResultTableRules withTerraforming{
        "========================================================================+",
        "====+=======+=======+=======+=======+=======+=======+=======+=====+=====+",
        "========================================================================="};
    static const ResultTableRules withoutTerraforming{
        "========================================================+",
        "====+=======+=======+=======+=======+=======+=====+=====+",
        "========================================================="};
    return terraforming ? withTerraforming : withoutTerraforming;
}

std::string FormatResultRow(const PlanetState& state, bool withSizeAndRes,
                            const std::string& note) {
    std::string row;
    row.reserve(96);
    row += IntToStrPadded(state.Turn, 4, ' ');
    if (withSizeAndRes) {
        AddValue(row, state.Size);
        AddValue(row, state.Res);
    }
    AddValue(row, state.Pop);
    AddValue(row, state.Col);
    AddValue(row, state.L);
    AddValue(row, state.Ind);
    AddValue(row, state.Cap);
    AddPercent(row, PercentOfSize(state.Pop, state.Size));
    // Industry relative to the size as well, not to the population.
    AddPercent(row, PercentOfSize(state.Ind, state.Size));
    if (!note.empty()) {
        const std::string trimmedNote = TrimmedCopy(note);
        if (!trimmedNote.empty()) {
            row += ' ';
            row += trimmedNote;
        }
    }
    return row;
}

}  // namespace kvorn
