#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Pomrel::Scene {

// 0xRRGGBB as an sRGB colour.
constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// The interface's colours, authored in sRGB: the pastel tints of the sprites' contact sheet for
// panels and buttons, a slate ink for text, and deeper shades of the pastels for text that has to
// read on the light board.
struct UiPalette {
    static constexpr glm::vec4 White = Hex(0xFFFFFF);
    static constexpr glm::vec4 Ink = Hex(0x3F3B5A);      // text and icons on light panels
    static constexpr glm::vec4 InkSoft = Hex(0x8C88AC);  // secondary text, switched-off tracks
    static constexpr glm::vec4 Lilac = Hex(0xC9B6EE);
    static constexpr glm::vec4 LilacDeep = Hex(0x9D84D8);
    static constexpr glm::vec4 Mist = Hex(0xF3EEFC);  // rows inside a white panel
    static constexpr glm::vec4 Coral = Hex(0xF28B82);
    static constexpr glm::vec4 Green = Hex(0x8FD6A8);
    // Buttons with white labels: the pastels a shade deeper, so the labels read.
    static constexpr glm::vec4 CoralButton = Hex(0xEC6F67);
    static constexpr glm::vec4 GreenButton = Hex(0x4FB784);
    static constexpr glm::vec4 Yellow = Hex(0xFFD166);
    static constexpr glm::vec4 Sky = Hex(0x8EC5F5);
    // Behind a popup: the game shows through, darkened and cooled.
    static constexpr glm::vec4 Backdrop = Hex(0x2A2440, 0.62f);
    // The praise after a painted segment.
    static constexpr std::array<glm::vec4, 4> Praise{
        {Hex(0xF0625A), Hex(0x2FAE6E), Hex(0x5B7FE0), Hex(0xA35BD6)}};
    // Confetti.
    static constexpr std::array<glm::vec4, 5> Confetti{
        {Hex(0xF28B82), Hex(0x8FD6A8), Hex(0xFFD166), Hex(0x8EC5F5), Hex(0xC9B6EE)}};
};

}  // namespace Pomrel::Scene
