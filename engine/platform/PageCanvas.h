#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace tb::platform {

// The page's canvas, where a browser shows the game; there is none on the desktop. The engine sizes its
// backing store (the pixels drawn); the page sizes it on the screen.
class PageCanvas {
public:
    struct Layout {
        glm::dvec2 Points;  // the canvas's size on the page, in CSS pixels
        double PixelRatio;  // the screen's pixels per CSS pixel
    };

    // None on the desktop.
    static std::optional<glm::ivec2> BackingSize();
    static std::optional<Layout> PageLayout();
    // A size it has already is left alone: setting it clears the canvas. Nothing on the desktop.
    static void SetBackingSize(glm::ivec2 size);
};

}  // namespace tb::platform
