#pragma once
#include <string>
#include <string_view>

// The chart's SVG in a form that common SVG viewers draw: Qt's generator fills a hatched area
// with a pattern whose one rectangle is cut out by a <mask> given in pattern units, which many
// viewers ignore, drawing the area solid.
namespace kvorn::chart {

// `svg` with each such masked rectangle replaced by the mask's own shapes in the rectangle's
// fill colour, and the masks left out; everything else as it was.
std::string WithPlainPatterns(std::string_view svg);

}  // namespace kvorn::chart
