#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichTextSpan.h"

namespace tb::ui {

// Colour markup in UI texts: <color=VALUE> colours what follows until its </color>, or to the end when
// it is left open; tags nest, and a closing tag goes back to the colour before. VALUE is a colour name
// (black, blue, cyan, gray or grey, green, magenta, orange, purple, red, white, yellow; any case) or
// #RRGGBB / #RRGGBBAA, optionally in quotes. Anything in angle brackets that is not such a tag, a
// colour tag with a value that is not a colour included, is shown as it is written. A </color> with
// nothing open closes nothing and is dropped.
class RichText {
public:
    // The visible text of UTF-8 `markup` in spans of one colour, in order; neighbouring spans differ in
    // colour. Bytes that are not UTF-8 read as U+FFFD.
    static std::vector<RichTextSpan> Parse(std::string_view markup);
    // The same into the first elements of `spans`, reusing them, and how many they are; the elements
    // after them are kept as spare storage, so parsing texts again allocates nothing once it has grown.
    static size_t Parse(std::string_view markup, std::vector<RichTextSpan>& spans);
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace tb::ui
