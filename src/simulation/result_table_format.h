#pragma once
#include <string>

#include "simulation/planet_model.h"

// The result table's format: its column headings, its rules and its rows, as the calculation
// writes the table into Memo1 and ResultTableReader reads it back. Two layouts: with
// terraforming the Size and Res columns follow the turn.
namespace kvorn {

// Column headings of the result table, with and without terraforming.
inline constexpr const char* HeadingWithTerraforming =
    "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |";
inline constexpr const char* HeadingWithoutTerraforming =
    "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |";

// The heading that belongs to the terraforming switch.
const char* ColumnHeading(bool terraforming);

// The rules of one layout: above the heading, under it, and the closing rule under the last
// row, which only a run that completed writes.
struct ResultTableRules {
    const char* TopRule;
    const char* HeadingRule;
    const char* ClosingRule;
};
const ResultTableRules& RulesOf(bool terraforming);

// One fixed-width row of the result table; `note` (trimmed) follows after one blank.
std::string FormatResultRow(const PlanetState& state, bool withSizeAndRes, const std::string& note);

}  // namespace kvorn
