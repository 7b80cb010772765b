#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace tb::ui {

// A stretch of rich text in one colour.
struct RichTextSpan {
    std::u32string Text;
    std::optional<glm::vec4> Color;  // sRGB as authored; none: the text's own colour

    bool operator==(const RichTextSpan&) const = default;
};

}  // namespace tb::ui
