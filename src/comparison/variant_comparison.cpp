#include "comparison/variant_comparison.h"

#include <new>
#include <utility>
#include <vector>

#include "form/memory_form.h"
#include "settings/files.h"

namespace kvorn {

namespace {

// Thrown between two turns of a run that is no longer wanted; it passes the calculation's
// own error handling, which knows only the platform's errors and a lack of memory.
struct ComparisonStopped {};

std::string EndSizeOf(const ComparedVariant& compared) {
    const VariantSummary& summary = compared.Summary;
    const bool terraforming = summary.Table.Layout == ResultTableLayout::WithSizeAndRes;
    if (terraforming && !summary.Table.Rows.empty()) return summary.Table.Rows.back().Size.Text;
    // Without terraforming the size never changes: the stored one.
    if (summary.Line.Variant.empty()) return std::string();
    return IniReadString(compared.Variant.Dir / SettingsFileName, "CONST", "SIZE", "");
}

}  // namespace

void CompareVariants(const ComparisonRequest& request,
                     const std::function<void(std::size_t count)>& listed,
                     const std::function<void(ComparedVariant&&)>& done,
                     const std::function<bool()>& stopped) {
    if (stopped()) return;
    std::vector<StoredVariant> variants = StoredVariantsBeside(request.Current);
    if (stopped()) return;
    listed(variants.size());
    // Each variant is calculated as the window would calculate it: the window's decimal
    // separator for the starting values and its size ceiling.
    MemoryPlatform platform;
    platform.FixedDecimalSeparator = request.DecimalSeparator;
    platform.FixedGroupSeparator = request.GroupSeparator;
    platform.OnProcessEvents = [&stopped] {
        if (stopped()) throw ComparisonStopped{};
    };
    for (StoredVariant& variant : variants) {
        if (stopped()) return;
        ComparedVariant compared;
        compared.Variant = std::move(variant);
        try {
            compared.Summary =
                SummarizeVariant(compared.Variant.Dir, request.MaxSizePlanet, platform);
            compared.EndSize = EndSizeOf(compared);
        } catch (const ComparisonStopped&) {
            return;
        } catch (const std::bad_alloc&) {
            // The calculation turns its own lack of memory into its error; this is what is
            // left around it. What was calculated goes, so that the line finds room.
            compared.Summary = VariantSummary{};
            compared.Summary.Failed = true;
            compared.Summary.Failure = PlatformError(OutOfMemoryText);
            compared.Summary.Line.Note = OutOfMemoryText;
            compared.EndSize.clear();
        }
        done(std::move(compared));
    }
}

}  // namespace kvorn
