#pragma once

#include "engine/core/Math.h"

struct SDL_Window;

namespace tb::app {

// What the platform tells of the screen a window is shown on, in the window's drawable pixels. `size`
// is the window's size in its own units, `pixels` its drawable's.
class PlatformScreen {
public:
    // Left, bottom, right, top. On the desktop and a phone: the parts of the window outside its display's
    // usable bounds (SDL 2 knows no notch, but a phone's system bars and a desktop's panels are there). In
    // a browser: the page's env(safe-area-inset-*), which the page keeps in Module.safeArea.
    static glm::vec4 SafeAreaInsets(SDL_Window* window, glm::ivec2 size, glm::ivec2 pixels);
    // Drawable pixels per inch. On the desktop and a phone: SDL's diagonal DPI of the window's display
    // (96 where it has none) times drawable pixels per window unit. In a browser one CSS pixel counts as
    // a dp, as phones' browsers make it: 160 times drawable pixels per CSS pixel.
    static float Dpi(SDL_Window* window, glm::ivec2 size, glm::ivec2 pixels);

private:
    // Drawable pixels per window unit (per CSS pixel in a browser).
    static float PixelsPerUnit(glm::ivec2 size, glm::ivec2 pixels) {
        return size.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(size.x) : 1.0f;
    }
};

}  // namespace tb::app
