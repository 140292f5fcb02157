#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The variants of one planet lie side by side in its directory, one "Var<N>" directory each
// (paths/variant_dir_name.h).
namespace kvorn {

struct StoredVariant {
    std::string Name;  // "Var3"
    std::int32_t Number = 0;
    // Ending in the separator.
    std::filesystem::path Dir;
};

// The planet's directory that holds `variantDir`, with its trailing separator; empty when
// the name has no directory above it.
std::filesystem::path PlanetDirOf(const std::filesystem::path& variantDir);

// Every "Var<N>" directory (N a whole number, possibly negative) beside `variantDir`, the
// current variant's directory (ending in the separator; it need not exist), by N;
// `variantDir` itself among them when it is one. None when the planet's directory is
// missing or cannot be read.
std::vector<StoredVariant> StoredVariantsBeside(const std::filesystem::path& variantDir);

}  // namespace kvorn
