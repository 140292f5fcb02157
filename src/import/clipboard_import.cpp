#include "import/clipboard_import.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/literal.h"
#include "form/session.h"
#include "import/table_words.h"
#include "text/clipboard_reader.h"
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

// A field's value: the data line's word of the column's entry, without blanks at either end.
std::string Cell(const TableWords& words, std::int32_t entry) {
    return TrimmedCopy(words.Word(entry));
}

std::int32_t PlanetNumber(const TableWords& words, const PlanetTableColumns& columns) {
    return StrToIntDefault(Cell(words, columns.Num), 0);
}

// The lines after the header that hold a planet: every line with a word in it.
std::vector<std::size_t> PlanetLines(const std::vector<std::string>& table) {
    std::vector<std::size_t> lines;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (TableWords(table[i]).Count() > 0) lines.push_back(i);
    }
    return lines;
}

// Which line of the clipboard's table to import. With one planet line it is the second line,
// as it always was; with several the player chooses, before anything has changed.
struct PlanetPick {
    std::size_t DataLine = 1;
    // The table the player chose from; empty when there was nothing to choose.
    std::optional<std::vector<std::string>> Table;
    bool NoneTaken = false;
};

PlanetPick PickPlanet(Session& session) {
    PlanetPick pick;
    std::optional<std::vector<std::string>> table;
    try {
        table = PeekClipboardLines(session.Sys.SystemClipboard());
    } catch (...) {
        // A clipboard that cannot be opened is reported by the import's own read.
        return pick;
    }
    if (!table || table->empty()) return pick;
    // A copy: the record changes only when a planet is taken.
    PlanetTableColumns columns = session.State.Columns;
    if (!ParseClipboardHeader(columns, table->front())) return pick;
    const std::vector<std::size_t> planetLines = PlanetLines(*table);
    if (planetLines.size() < 2) return pick;

    std::vector<PlanetChoice> choices;
    for (std::size_t line : planetLines) {
        const TableWords words((*table)[line]);
        choices.push_back({PlanetNumber(words, columns), Cell(words, columns.Name),
                           Cell(words, columns.Size), Cell(words, columns.Pop),
                           Cell(words, columns.Ind), Cell(words, columns.Money)});
    }
    const std::optional<std::size_t> chosen = session.Sys.ChoosePlanet(choices);
    if (!chosen || *chosen >= planetLines.size()) {
        pick.NoneTaken = true;
        return pick;
    }
    pick.DataLine = planetLines[*chosen];
    pick.Table = std::move(table);
    return pick;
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
    Clipboard& clipboard = session.Sys.SystemClipboard();

    // Taking none of several planets leaves the clipboard, the fields, Memo3 and the column
    // record as they were.
    const PlanetPick pick = PickPlanet(session);
    if (pick.NoneTaken) return;
    if (pick.Table) {
        // The planet is taken from the table the player chose from.
        buffer.SetLines(*pick.Table);
        EmptyClipboardHolding(clipboard, *pick.Table);
    } else if (!ClipboardToStrings(&buffer, clipboard)) {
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

    const std::string dataLine = buffer.Line(pick.DataLine);
    if (IsUnownedPlanetLine(dataLine)) ShiftColumnsOfUnownedPlanet(columns);

    const TableWords words(dataLine);
    auto cell = [&words](std::int32_t entry) { return Cell(words, entry); };
    form.SEPlanet().SetValue(PlanetNumber(words, columns));
    form.EditNameP().SetText(cell(columns.Name));
    form.EditSize().SetText(cell(columns.Size));
    form.EditRes().SetText(cell(columns.Res));
    form.EditPop().SetText(cell(columns.Pop));
    form.EditIND().SetText(cell(columns.Ind));
    form.EditCAP().SetText(cell(columns.Money));
    form.EditCOL().SetText(cell(columns.Col));
}

}  // namespace kvorn
