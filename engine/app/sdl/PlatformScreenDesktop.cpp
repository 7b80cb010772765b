/*
 * Places the window against its display through SDL in window units and scales to drawable pixels
 * as the last step. A failed SDL query gives zero insets or the fallback DPI.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/app/sdl/PlatformScreen.h"
#include "engine/core/Screen.h"

namespace tb::app {
namespace {

constexpr float kDesktopDpi = 96;

}  // namespace

glm::vec4 PlatformScreen::SafeAreaInsets(SDL_Window* window, glm::ivec2 size, glm::ivec2 pixels) {
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return glm::vec4(0);
    glm::ivec2 at;
    SDL_GetWindowPosition(window, &at.x, &at.y);
    // SDL's y runs down: the top inset is above the usable area's top.
    glm::vec4 insets(usable.x - at.x, (at.y + size.y) - (usable.y + usable.h), (at.x + size.x) - (usable.x + usable.w),
                     usable.y - at.y);
    // A side that lies inside the usable area comes out negative and counts as 0: a window at x
    // 100 with usable.x 0 gives -100.
    insets = glm::clamp(insets, glm::vec4(0), glm::vec4(size.x, size.y, size.x, size.y));
    return insets * PixelsPerUnit(size, pixels);
}

float PlatformScreen::Dpi(SDL_Window* window, glm::ivec2 size, glm::ivec2 pixels) {
    float diagonal = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // The negated test also sends a NaN to the fallback.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0))
        diagonal = kDesktopDpi;
    return diagonal * PixelsPerUnit(size, pixels);
}

}  // namespace tb::app
