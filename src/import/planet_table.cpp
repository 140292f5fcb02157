/*
 * Turns the text lines of a planet table into records by word position. The header scan numbers
 * the columns; each data line is then read with its own copy of those numbers, moved where the
 * line has fewer or more words than the header, before the cells are picked out. The word count
 * passed along must belong to the header that set the numbers.
 */
#include "import/planet_table.h"

#include <limits>

#include "import/clipboard_import.h"
#include "import/table_words.h"
#include "text/str.h"

namespace kvorn {

namespace {

// Looks anywhere in the line and with exact case, without regard to columns.
bool IsUnownedPlanetLine(std::string_view line) {
    return line.find("Unidentified") != std::string_view::npos ||
           line.find("Uninhabited") != std::string_view::npos;
}

// One step earlier; an entry already at the smallest value stays there.
using Limits = std::numeric_limits<std::int32_t>;

// Compares against the shifted limit because subtracting first could overflow a signed value,
// which is undefined. The step must not be negative.
std::int32_t Earlier(std::int32_t entry, std::int32_t by) {
    return entry >= Limits::min() + by ? entry - by : Limits::min();
}

// Further on; an entry already at the largest value stays there.
std::int32_t Later(std::int32_t entry, std::int32_t by) {
    return entry <= Limits::max() - by ? entry + by : Limits::max();
}

}  // namespace

// Trimmed as ParseClipboardHeader trims it, so the count and the column numbers come from the same
// words.
std::int32_t HeaderWordCount(std::string_view header) {
    return TableWords(TrimmedCopy(header)).Count();
}

PlanetLine ReadPlanetLine(const PlanetTableColumns& header, std::int32_t headerWords,
                          std::string_view text, std::size_t index) {
    PlanetTableColumns columns = header;
    PlanetLine planet;
    planet.Line = index;
    planet.Unowned = IsUnownedPlanetLine(text);
    if (planet.Unowned) {
        for (std::int32_t* entry :
             {&columns.Money, &columns.Mat, &columns.Col, &columns.L, &columns.Race}) {
            *entry = Earlier(*entry, 1);
        }
    }
    const TableWords words(text);
    auto cell = [&words](std::int32_t entry) { return TrimmedCopy(words.Word(entry)); };

    // The name takes the words a longer line has beyond the header's count, and every column
    // after it moves on by as many.
    const std::int32_t extra = words.Count() - headerWords;
    // With a 12-word header, the name in column 2 and a 14-word line, extra is 2: the name takes
    // words 2 to 4 and a Size in column 3 is read from word 5. The bounds keep the joined words
    // inside the line.
    if (extra > 0 && columns.Name >= 1 && columns.Name + extra <= words.Count()) {
        std::string name(words.Word(columns.Name));
        for (std::int32_t k = 1; k <= extra; ++k) {
            name += ' ';
            name += words.Word(columns.Name + k);
        }
        planet.Name = TrimmedCopy(name);
        for (std::int32_t* entry :
             {&columns.Num, &columns.Size, &columns.Pop, &columns.Ind, &columns.Res,
              &columns.Production, &columns.Money, &columns.Mat, &columns.Col, &columns.L,
              &columns.Race}) {
            // Columns at or before the name stay put, since the surplus words come after them.
            if (*entry > columns.Name) *entry = Later(*entry, extra);
        }
    } else {
        planet.Name = cell(columns.Name);
    }
    planet.Number = StrToIntDefault(cell(columns.Num), 0);
    planet.Size = cell(columns.Size);
    planet.Res = cell(columns.Res);
    planet.Pop = cell(columns.Pop);
    planet.Ind = cell(columns.Ind);
    planet.Cap = cell(columns.Money);
    planet.Col = cell(columns.Col);
    planet.Race = cell(columns.Race);
    return planet;
}

std::optional<std::vector<PlanetLine>> ReadPlanetTable(PlanetTableColumns& columns,
                                                       const std::vector<std::string>& table) {
    // The scan stores the entries it finds even when it then refuses the header, so a caller that
    // must keep its columns passes a copy.
    if (table.empty() || !ParseClipboardHeader(columns, table.front())) return std::nullopt;
    const std::int32_t headerWords = HeaderWordCount(table.front());
    std::vector<PlanetLine> planets;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (TableWords(table[i]).Count() == 0) continue;
        planets.push_back(ReadPlanetLine(columns, headerWords, table[i], i));
    }
    // An accepted header with no data lines gives an empty list, distinct from the nullopt of a
    // refused one.
    return planets;
}

std::optional<std::vector<PlanetLine>> ReadPlanetTable(const std::vector<std::string>& table) {
    PlanetTableColumns columns;
    return ReadPlanetTable(columns, table);
}

}  // namespace kvorn
