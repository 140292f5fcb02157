#include "paths/variant_dir_name.h"

#include <charconv>
#include <system_error>

#include "paths/directories.h"
#include "paths/path_names.h"

namespace kvorn {

namespace {

constexpr std::string_view GamePrefix = "!";
constexpr std::string_view PlanetNumberPrefix = "#";
constexpr std::string_view VariantPrefix = "Var";

// The text less the blanks at either end, as every field of the window is trimmed.
std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimmedOr(std::string_view text, const char* fallback) {
    const std::string_view trimmed = WithoutBlanks(text);
    return std::string(trimmed.empty() ? std::string_view(fallback) : trimmed);
}

// The planet's piece of both names. The number fields are spin edits that hold digits;
// should one hold free text, it gets the same treatment as the names so that it cannot lead
// the path out of the game's directory.
std::string PlanetPiece(const VariantNames& names) {
    if (names.PlanetNumber > 0) {
        return std::string(PlanetNumberPrefix) + DirectoryNameCopy(names.PlanetText);
    }
    return DirectoryNameCopy(names.PlanetName);
}

}  // namespace

VariantNames NormalisedVariantNames(VariantNames names) {
    names.PlanetName = TrimmedOr(names.PlanetName, "None");
    names.Game = DirectoryNameCopy(TrimmedOr(names.Game, "EmptyGame"));
    if (names.PlanetText.empty()) names.PlanetText = "0";
    if (names.VariantText.empty()) names.VariantText = "0";
    return names;
}

std::filesystem::path VariantDirOf(const std::filesystem::path& homeDir,
                                   const VariantNames& names) {
    const std::string game = std::string(GamePrefix) + DirectoryNameCopy(names.Game);
    const std::string variant = std::string(VariantPrefix) + DirectoryNameCopy(names.VariantText);
    // The names are all rules and CP1251 text up to here; only now do they become names of
    // the file system, below the home directory as it is.
    return AsDirectory(
        WithCp1251Name(WithCp1251Name(WithCp1251Name(homeDir, game), PlanetPiece(names)), variant));
}

std::string ReportFileNameOf(const VariantNames& names) {
    return PlanetPiece(names) + "(" + DirectoryNameCopy(names.Game) + ").txt";
}

std::string VariantDirName(std::int32_t number) {
    return std::string(VariantPrefix) + std::to_string(number);
}

bool VariantNumberOfDirName(std::string_view name, std::int32_t& number) {
    if (name.substr(0, VariantPrefix.size()) != VariantPrefix) return false;
    const std::string_view digits = name.substr(VariantPrefix.size());
    if (digits.empty() || digits.front() == '+') return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace kvorn
