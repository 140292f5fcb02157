#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The naming rule of variant directories and of the report file inside one, written once:
// the window's Calculate, kvorn-calc, the Save As name and the comparison's listing all take
// their names from here.
namespace kvorn {

// The names a variant's directory is made of, as the window's fields hold them (CP1251).
struct VariantNames {
    std::string Game;
    std::int32_t PlanetNumber = 0;  // the planet field's value
    std::string PlanetText;         // the planet field's text
    std::string PlanetName;
    std::string VariantText;  // the variant field's text
};

// The names as a calculation leaves the fields: the game and the planet name without the
// blanks around them, "EmptyGame" and "None" when nothing is left; an empty planet or
// variant number "0"; the game made a directory name (DirectoryNameCopy). The planet name
// keeps its own characters: only its directory is renamed.
VariantNames NormalisedVariantNames(VariantNames names);

// The variant directory below `homeDir`, with its trailing separator: "!" and the game, then
// "#" and the planet number's text for a planet number above 0 (else the planet name), then
// "Var" and the variant number's text. Each piece is made a directory name first, so the
// directory always lies three levels below `homeDir`.
std::filesystem::path VariantDirOf(const std::filesystem::path& homeDir, const VariantNames& names);

// The report file's name (CP1251) inside that directory: the planet's piece of the directory
// and the game in brackets, "#12(game1).txt" or "Alpha_b(game1).txt". Both pieces are made
// directory names here too, so that the report stays directly in the variant directory
// whatever ran since the directory was named.
std::string ReportFileNameOf(const VariantNames& names);

// The directory name of variant number `number` beside the others of its planet: "Var3".
std::string VariantDirName(std::int32_t number);
// The number of a directory name "Var<N>"; false for any other name ("Var", "Var2a",
// "Var 2", "Var+2").
bool VariantNumberOfDirName(std::string_view name, std::int32_t& number);

}  // namespace kvorn
