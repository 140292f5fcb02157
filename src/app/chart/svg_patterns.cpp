/*
 * Rewrites the SVG text in two passes over plain strings, without an XML parser. The first lifts
 * the masks out into a map by id and copies the rest; the second puts a mask's shapes where a
 * rectangle refers to it. Collecting the masks first lets a rectangle come before or after its
 * mask. The search relies on the written form: double-quoted attributes and rectangles closed by
 * "/>".
 */
#include "svg_patterns.h"

#include <cstddef>
#include <map>

namespace kvorn::chart {

namespace {

// The value of attribute `name` in the tag `tag` (`name="value"`); empty when it has none.
std::string Attribute(std::string_view tag, std::string_view name) {
    // The leading space and the =" keep a search for "fill" from matching "fill-opacity" or the
    // tail of a longer name.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    if (end == std::string_view::npos) return {};
    return std::string(tag.substr(start, end - start));
}

}  // namespace

std::string WithPlainPatterns(std::string_view svg) {
    // The masks' shapes by id; the masks themselves are left out.
    std::map<std::string, std::string> masks;
    std::string text;
    text.reserve(svg.size());
    std::size_t from = 0;
    for (std::size_t at; (at = svg.find("<mask ", from)) != std::string_view::npos;) {
        const std::size_t open = svg.find('>', at);
        const std::size_t close = svg.find("</mask>", at);
        // An unfinished mask ends the pass, and the append after the loop copies it unchanged with
        // everything behind it.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
            break;
        }
        masks[Attribute(svg.substr(at, open - at), "id")] =
            std::string(svg.substr(open + 1, close - open - 1));
        text.append(svg.substr(from, at - from));
        from = close + std::string_view("</mask>").size();
        // The line the mask stood on goes with it.
        if (from < svg.size() && svg[from] == '\n') ++from;
    }
    text.append(svg.substr(from));
    if (masks.empty()) return text;

    std::string out;
    out.reserve(text.size());
    from = 0;
    for (std::size_t at; (at = text.find("<rect ", from)) != std::string::npos;) {
        const std::size_t end = text.find("/>", at);
        if (end == std::string::npos) break;
        const std::string_view tag(text.data() + at, end - at);
        const std::string mask = Attribute(tag, "mask");
        out.append(text, from, at - from);
        from = end + 2;
        // "url(#m1)" has 8 characters, so 2 are taken from position 5, giving "m1".
        const std::string id = mask.size() > 6 && mask.rfind("url(#", 0) == 0 && mask.back() == ')'
                                   ? mask.substr(5, mask.size() - 6)
                                   : std::string();
        const auto shapes = masks.find(id);
        if (shapes == masks.end()) {
            out.append(text, at, from - at);
            continue;
        }
        // Only the fill is carried over: the rectangle's own place and size are dropped, and the
        // shapes stand at the coordinates the mask gave them.
        out += "<g stroke=\"none\" fill=\"" + Attribute(tag, "fill") + "\">" + shapes->second +
               "</g>";
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace kvorn::chart
