#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "comparison/stored_variants.h"
#include "comparison/variant_summary.h"

// The variants beside the current one, listed and calculated one by one for their
// comparison: what the window's comparison shows, away from any thread or widget.
namespace kvorn {

// One variant of the planet as the comparison lists it.
struct ComparedVariant {
    StoredVariant Variant;
    VariantSummary Summary;
    // The planet's size at the end: the last row's with terraforming, else the stored one;
    // empty for a variant that could not be loaded.
    std::string EndSize;
};

// What one comparison needs of the main window, taken when it starts: the comparison never
// looks at the window's state, which the player goes on changing meanwhile.
struct ComparisonRequest {
    // The current variant's directory, ending in the separator.
    std::filesystem::path Current;
    double MaxSizePlanet = 2500.0;
    // The window's separators for the starting values; 0 for ".".
    char DecimalSeparator = 0;
    char GroupSeparator = 0;
};

// Lists the variants beside `request.Current`, then calculates them one by one, calling
// `done` after each, in the list's order. `stopped` is asked before each variant and between
// two turns of a run: once it answers true, the comparison ends without another call.
// The window runs it on a thread of its own; tests run it directly for the expected result.
void CompareVariants(const ComparisonRequest& request,
                     const std::function<void(std::size_t count)>& listed,
                     const std::function<void(ComparedVariant&&)>& done,
                     const std::function<bool()>& stopped);

}  // namespace kvorn
