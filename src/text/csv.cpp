#include "text/csv.h"

#include "text/real_number.h"

namespace kvorn {

namespace {

// A spreadsheet takes a cell that begins with one of these as a formula (a Tab or a CR
// before one too), whatever a game or planet name or a note meant by it.
bool BeginsLikeAFormula(std::string_view text) {
    constexpr std::string_view Signs = "=+-@\t\r";
    return !text.empty() && Signs.find(text.front()) != std::string_view::npos;
}

// A text that a spreadsheet would run; a number keeps its sign ("-12.50" is an amount).
bool RunsAsFormula(std::string_view text) {
    double value = 0.0;
    return BeginsLikeAFormula(text) && !ParseReal(text, value, '.');
}

}  // namespace

std::string CsvField(std::string_view input) {
    // A leading "'" makes a spreadsheet show such a text as it is, instead of running it.
    const std::string neutral = RunsAsFormula(input) ? "'" + std::string(input) : std::string();
    const std::string_view text = neutral.empty() ? input : std::string_view(neutral);
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string FormulaSafeText(std::string_view text) {
    return BeginsLikeAFormula(text) ? "'" + std::string(text) : std::string(text);
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvField(fields[i]);
    }
    row += '\n';
    return row;
}

}  // namespace kvorn
