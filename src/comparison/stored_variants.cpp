/*
 * Finds a planet's directory by cutting the variant's path as text, then lists the directories in
 * it whose names VariantNumberOfDirName accepts. Only the listing touches the disk, so the variant
 * itself need not exist.
 */
#include "comparison/stored_variants.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "encoding/native_name.h"
#include "paths/directories.h"
#include "paths/variant_dir_name.h"

namespace kvorn {

std::filesystem::path PlanetDirOf(const std::filesystem::path& variantDir) {
    // Windows takes "/" too; the cut is made at the system's own separator.
    PathString dir = std::filesystem::path(variantDir).make_preferred().native();
    while (!dir.empty() && dir.back() == PathSeparator) dir.pop_back();
    // With "/" as separator, "P/5/Var3/" has become "P/5/Var3" and is cut to "P/5/". A bare "Var3"
    // has no separator and gives an empty path.
    const std::size_t cut = dir.rfind(PathSeparator);
    if (cut == PathString::npos) return {};
    return dir.substr(0, cut + 1);
}

std::vector<StoredVariant> StoredVariantsBeside(const std::filesystem::path& variantDir) {
    std::vector<StoredVariant> variants;
    const std::filesystem::path planetDir = PlanetDirOf(variantDir);
    if (planetDir.empty()) return variants;
    namespace fs = std::filesystem;
    // With error codes in place of exceptions, a directory that cannot be opened gives an empty
    // list, and an error midway ends the loop with what was found.
    std::error_code ec;
    fs::directory_iterator it(planetDir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        // A name of the form is plain ASCII; any other character fails the form.
        const std::string name = Cp1251FromPath(it->path().filename());
        StoredVariant variant;
        if (!VariantNumberOfDirName(name, variant.Number)) continue;
        variant.Name = name;
        variant.Dir = AsDirectory(it->path());
        variants.push_back(std::move(variant));
    }
    std::sort(variants.begin(), variants.end(), [](const StoredVariant& a, const StoredVariant& b) {
        // The name settles equal numbers, so the result does not depend on the order the file
        // system lists entries in.
        return a.Number != b.Number ? a.Number < b.Number : a.Name < b.Name;
    });
    return variants;
}

}  // namespace kvorn
