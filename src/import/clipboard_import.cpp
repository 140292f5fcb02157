#include "import/clipboard_import.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "import/table_words.h"
#include "text/clipboard_reader.h"
#include "text/literal.h"
#include "text/str.h"

namespace kvorn {

namespace {

struct ColumnName {
    std::string_view name;
    std::int32_t PlanetTableColumns::*entry;
};

// The column names the header must hold, in the order they are compared.
constexpr std::array<ColumnName, 12> ColumnNames = {{
    {"NUM", &PlanetTableColumns::Num},
    {"NAME", &PlanetTableColumns::Name},
    {"SIZE", &PlanetTableColumns::Size},
    {"POP", &PlanetTableColumns::Pop},
    {"IND", &PlanetTableColumns::Ind},
    {"RES", &PlanetTableColumns::Res},
    {"PRODUCTION", &PlanetTableColumns::Production},
    {"$", &PlanetTableColumns::Money},
    {"MAT", &PlanetTableColumns::Mat},
    {"COL", &PlanetTableColumns::Col},
    {"L", &PlanetTableColumns::L},
    {"RACE", &PlanetTableColumns::Race},
}};

constexpr int RequiredMatches = 12;

// In the client's line of an unidentified or uninhabited planet the words of "$", "MAT", "COL",
// "L" and "RACE" stand one place earlier than the header numbers them. The words are matched
// case-sensitively, as the client writes them.
bool IsUnownedPlanetLine(std::string_view dataLine) {
    return dataLine.find("Unidentified") != std::string_view::npos ||
           dataLine.find("Uninhabited") != std::string_view::npos;
}

// Lowers an entry by one; repeated shifts stop at the smallest value instead of overflowing.
void LowerEntry(std::int32_t& entry) {
    if (entry > std::numeric_limits<std::int32_t>::min()) --entry;
}

void ShiftColumnsOfUnownedPlanet(PlanetTableColumns& columns) {
    LowerEntry(columns.Money);
    LowerEntry(columns.Mat);
    LowerEntry(columns.Col);
    LowerEntry(columns.L);
    LowerEntry(columns.Race);
}

}  // namespace

bool ParseClipboardHeader(PlanetTableColumns& columns, const std::string& header) {
    const std::string trimmed = TrimmedCopy(header);
    if (trimmed.empty()) return false;

    // Every match counts, repeated names too, and the last occurrence of a name decides its
    // entry; entries of names the header lacks keep whatever they held.
    const TableWords words(trimmed);
    int matches = 0;
    for (std::int32_t k = 1; k <= words.Count(); ++k) {
        std::string word(words.Word(k));
        TrimSpaces(word);
        UpCaseStr(word);
        for (const ColumnName& column : ColumnNames) {
            if (word == column.name) {
                columns.*column.entry = k;
                ++matches;
            }
        }
    }
    return matches >= RequiredMatches;
}

void BitBtn1Click(Session& session) {
    if (session.State.RunInProgress) return;
    MainForm& form = session.Form;
    Memo& buffer = form.Memo3();

    if (!ClipboardToStrings(&buffer, session.Sys.SystemClipboard())) {
        session.Sys.ShowMessage(Cp1251("Нет данных в Clipboard"));
        return;
    }
    PlanetTableColumns& columns = session.State.Columns;
    if (!ParseClipboardHeader(columns, buffer.Line(0))) {
        session.Sys.ShowMessage(Cp1251("Незнакомые данные !!!"));
        return;
    }
    if (buffer.Count() < 2) {
        session.Sys.ShowMessage(Cp1251("Мало данных (только заголовок таблицы) !!!"));
        return;
    }

    // Only the first planet is imported when several were copied.
    const std::string dataLine = buffer.Line(1);
    if (IsUnownedPlanetLine(dataLine)) ShiftColumnsOfUnownedPlanet(columns);

    const TableWords words(dataLine);
    auto cell = [&words](std::int32_t entry) { return TrimmedCopy(words.Word(entry)); };
    form.SEPlanet().SetValue(StrToIntDefault(cell(columns.Num), 0));
    form.EditNameP().SetText(cell(columns.Name));
    form.EditSize().SetText(cell(columns.Size));
    form.EditRes().SetText(cell(columns.Res));
    form.EditPop().SetText(cell(columns.Pop));
    form.EditIND().SetText(cell(columns.Ind));
    form.EditCAP().SetText(cell(columns.Money));
    form.EditCOL().SetText(cell(columns.Col));
}

}  // namespace kvorn
