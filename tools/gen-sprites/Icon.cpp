/*
 * Paints a glyph in white on a square canvas, with no slice border; the slashed form also cuts a
 * band through it and lays a bar inside.
 */
#include "Icon.h"

#include <optional>

#include "Shapes.h"
#include "Style.h"

namespace gensprites {

Sprite Icon(const char* name, const Shape& glyph) {
    Canvas canvas(kIconSize, kIconSize);
    canvas.Fill(glyph, Solid(kWhite));
    return {name, canvas, std::nullopt};
}

Sprite SlashedIcon(const char* name, const Shape& glyph) {
    constexpr double kGap = 6;
    Shape slash = Polyline({{26, 22}, {102, 106}});
    Canvas canvas(kIconSize, kIconSize);
    canvas.Fill(glyph, Solid(kWhite));
    // Cut after the glyph and before the slash, which it would otherwise erase. The extra width of
    // 12 leaves 6 clear on each side.
    canvas.Erase(Stroke(slash, kIconStroke + 2 * kGap));
    canvas.Fill(Stroke(slash, kIconStroke), Solid(kWhite));
    return {name, canvas, std::nullopt};
}

}  // namespace gensprites
