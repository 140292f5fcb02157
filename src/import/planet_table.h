#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/planet_table_columns.h"

// The game client's planet table read once for all its planets: the one-planet import, the
// choice between several planets and the game's import all take their values from here.
namespace kvorn {

// One data line of the table, as its columns give it (CP1251, every value trimmed).
struct PlanetLine {
    // The line's index in the table (the header is line 0).
    std::size_t Line = 0;
    std::int32_t Number = 0;  // 0 when the word is not a whole number
    std::string Name;
    // The six starting values as the client writes them.
    std::string Size;
    std::string Res;
    std::string Pop;
    std::string Col;
    std::string Ind;
    std::string Cap;  // the column "$"
    std::string Race;
    // The line says "Unidentified" or "Uninhabited": nobody's planet.
    bool Unowned = false;
};

// The word count of a header as the column scan numbers it (at most 255).
std::int32_t HeaderWordCount(std::string_view header);

// Reads one data line by the entries of a header that has just been accepted and its word
// count. The line of an unidentified or uninhabited planet has its "$", "MAT", "COL", "L"
// and "RACE" one word earlier than the header numbers them; that shift is made here for
// this line alone, and `columns` are not changed. A planet name of several words makes the
// line longer than the header: the words beyond the header's count belong to the name, and
// the columns after the name are read that many words later.
PlanetLine ReadPlanetLine(const PlanetTableColumns& columns, std::int32_t headerWords,
                          std::string_view line, std::size_t index = 0);

// The planets of a whole table: the header scanned into `columns` (ParseClipboardHeader,
// which overwrites the entries it finds), then every later line that holds a word. Nothing
// when the header is not accepted.
std::optional<std::vector<PlanetLine>> ReadPlanetTable(PlanetTableColumns& columns,
                                                       const std::vector<std::string>& table);

// The same on the columns' initial entries: what a table says whatever was imported before.
std::optional<std::vector<PlanetLine>> ReadPlanetTable(const std::vector<std::string>& table);

}  // namespace kvorn
