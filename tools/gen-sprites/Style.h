#pragma once

#include "Canvas.h"
#include "Rgba.h"

namespace gensprites {

// The house style every sprite shares. Shapes are white or grey so the UI can tint them; the grey
// steps give tinted sprites their light and shade.
constexpr Rgba kWhite = Grey(1);
constexpr Rgba kLip = Grey(0.8);        // the darker edge under buttons that makes them look pressable
constexpr Rgba kSlate = Hex(0x3F3B5A);  // outlines of the few sprites drawn in colour

constexpr int kIconSize = 128;
constexpr Vec2 kIconCentre{64, 64};
constexpr double kIconStroke = 12;  // line width of outline icons: 6 px when an icon shows at 64 px
constexpr double kPanelRadius = 44;

constexpr ShadowStyle kPanelShadow{6, 6, Hex(0x3F3B5A, 0.28)};
constexpr ShadowStyle kButtonShadow{4, 4, Hex(0x3F3B5A, 0.30)};


}  // namespace gensprites
