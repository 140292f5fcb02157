#include "comparison/stored_variants.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/files.h"
#include "settings/native_path.h"

namespace kvorn {

namespace {

constexpr std::string_view VariantPrefix = "Var";

// N of a name "Var<N>"; false for any other name ("Var", "Var2a", "Var 2", "Var+2").
bool VariantNumber(std::string_view name, std::int32_t& number) {
    if (name.substr(0, VariantPrefix.size()) != VariantPrefix) return false;
    const std::string_view digits = name.substr(VariantPrefix.size());
    if (digits.empty() || digits.front() == '+') return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string PlanetDirOf(const std::string& variantDir) {
    std::string dir = variantDir;
    while (!dir.empty() && dir.back() == PathSeparator) dir.pop_back();
    const std::size_t cut = dir.rfind(PathSeparator);
    if (cut == std::string::npos) return {};
    return dir.substr(0, cut + 1);
}

std::vector<StoredVariant> StoredVariantsBeside(const std::string& variantDir) {
    std::vector<StoredVariant> variants;
    const std::string planetDir = PlanetDirOf(variantDir);
    if (planetDir.empty()) return variants;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(NativePath(planetDir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        const std::string name = FromNativePath(it->path().filename().string());
        StoredVariant variant;
        if (!VariantNumber(name, variant.Number)) continue;
        variant.Name = name;
        variant.Dir = planetDir + name + PathSeparator;
        variants.push_back(std::move(variant));
    }
    std::sort(variants.begin(), variants.end(), [](const StoredVariant& a, const StoredVariant& b) {
        return a.Number != b.Number ? a.Number < b.Number : a.Name < b.Name;
    });
    return variants;
}

}  // namespace kvorn
