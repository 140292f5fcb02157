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
#include "import/planet_table.h"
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

// Lowers an entry by one; repeated shifts stop at the smallest value instead of overflowing.
void LowerEntry(std::int32_t& entry) {
    if (entry > std::numeric_limits<std::int32_t>::min()) --entry;
}

// The record of the program's run takes the shift of an unidentified or uninhabited planet's
// line in place, and keeps it until a header sets the entries again.
void ShiftColumnsOfUnownedPlanet(PlanetTableColumns& columns) {
    LowerEntry(columns.Money);
    LowerEntry(columns.Mat);
    LowerEntry(columns.Col);
    LowerEntry(columns.L);
    LowerEntry(columns.Race);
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
    const std::optional<std::vector<PlanetLine>> planets = ReadPlanetTable(columns, *table);
    if (!planets || planets->size() < 2) return pick;

    // Each planet as the import would take it.
    std::vector<PlanetChoice> choices;
    for (const PlanetLine& planet : *planets) {
        choices.push_back(
            {planet.Number, planet.Name, planet.Size, planet.Res, planet.Pop, planet.Col,
             planet.Ind, planet.Cap});
    }
    const std::optional<std::size_t> chosen = session.Sys.ChoosePlanet(choices);
    if (!chosen || *chosen >= planets->size()) {
        pick.NoneTaken = true;
        return pick;
    }
    pick.DataLine = (*planets)[*chosen].Line;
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

    const PlanetLine planet =
        ReadPlanetLine(columns, HeaderWordCount(buffer.Line(0)), buffer.Line(pick.DataLine));
    if (planet.Unowned) ShiftColumnsOfUnownedPlanet(columns);

    // Another planet's values make the inputs that planet's: the directory of the variant
    // opened or calculated before is no longer theirs, and the exit save must not write them
    // there (it writes the home directory only, as before any calculation).
    if (planet.Number != form.SEPlanet().Value() || planet.Name != form.EditNameP().Text()) {
        session.State.VariantDir.clear();
    }
    form.SEPlanet().SetValue(planet.Number);
    form.EditNameP().SetText(planet.Name);
    form.EditSize().SetText(planet.Size);
    form.EditRes().SetText(planet.Res);
    form.EditPop().SetText(planet.Pop);
    form.EditIND().SetText(planet.Ind);
    form.EditCAP().SetText(planet.Cap);
    form.EditCOL().SetText(planet.Col);
}

}  // namespace kvorn
