/*
 * Checks that WithPlainPatterns turns a fill pattern cut by an SVG mask into one that needs no
 * mask, and hands back other input unchanged. Both tests compare the whole returned string, so
 * line breaks, spaces and attribute order count too.
 */
#include "chart/svg_patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace kvorn::chart {
namespace {

// A hatched fill as Qt's SVG generator writes it: a pattern of one rectangle cut by a mask.
const std::string Masked =
    "<defs>\n"
    "<mask id=\"patternmask12\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" stroke=\"none\" "
    "fill=\"#ffffff\" patternUnits=\"userSpaceOnUse\" >\n"
    "<rect x=\"7\" y=\"0\" width=\"1\" height=\"1\" />\n"
    "<rect x=\"6\" y=\"1\" width=\"1\" height=\"1\" />\n"
    "</mask>\n"
    "<pattern id=\"fillpattern12_b03030\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
    "patternUnits=\"userSpaceOnUse\" >\n"
    "<rect x=\"0\" y=\"0\" width=\"8\" height=\"8\" stroke=\"none\" fill=\"#b03030\" "
    "mask=\"url(#patternmask12)\" />\n"
    "</pattern>\n"
    "</defs>\n"
    "<g fill=\"url(#fillpattern12_b03030)\"><rect x=\"1\" y=\"2\" width=\"30\" height=\"40\"/></g>\n";

TEST(SvgPatterns, AMaskedPatternBecomesTheMasksShapesInTheFillColour) {
    // The mask's two rects move into the pattern, inside a group that takes its stroke and fill
    // from the rect that named the mask; the mask's own white fill is dropped. The pattern keeps
    // its id, so the url(#fillpattern12_b03030) reference below it still resolves.
    EXPECT_EQ(WithPlainPatterns(Masked),
              "<defs>\n"
              "<pattern id=\"fillpattern12_b03030\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
              "patternUnits=\"userSpaceOnUse\" >\n"
              "<g stroke=\"none\" fill=\"#b03030\">\n"
              "<rect x=\"7\" y=\"0\" width=\"1\" height=\"1\" />\n"
              "<rect x=\"6\" y=\"1\" width=\"1\" height=\"1\" />\n"
              "</g>\n"
              "</pattern>\n"
              "</defs>\n"
              "<g fill=\"url(#fillpattern12_b03030)\"><rect x=\"1\" y=\"2\" width=\"30\" "
              "height=\"40\"/></g>\n");
}

TEST(SvgPatterns, AnSvgWithoutMasksStaysAsItIs) {
    // Dashes and a plain fill, but no mask: nothing here may be touched.
    const std::string plain =
        "<svg><g stroke-dasharray=\"8,4\"><polyline points=\"0,0 5,5\"/></g>"
        "<rect x=\"0\" y=\"0\" width=\"2\" height=\"2\" fill=\"#fff\"/></svg>";
    EXPECT_EQ(WithPlainPatterns(plain), plain);
    EXPECT_EQ(WithPlainPatterns(""), "");
    // A mask never closed is no mask to take out.
    EXPECT_EQ(WithPlainPatterns("<mask id=\"m\" >"), "<mask id=\"m\" >");
}

}  // namespace
}  // namespace kvorn::chart
