#include <emscripten.h>

#include "engine/app/sdl/PlatformScreen.h"
#include "engine/core/Screen.h"

namespace tb::app {
namespace {

// One inset of the page's safe area in CSS pixels, 0 until the page tells: 0 left, 1 bottom, 2 right, 3 top.
EM_JS(double, PageSafeAreaInset, (int side), {
    const area = Module['safeArea'];
    const value = area ? area[['left', 'bottom', 'right', 'top'][side]] : 0;
    return Number.isFinite(value) && value > 0 ? value : 0;
});

}  // namespace

glm::vec4 PlatformScreen::SafeAreaInsets(SDL_Window*, glm::ivec2 size, glm::ivec2 pixels) {
    glm::vec4 css(PageSafeAreaInset(0), PageSafeAreaInset(1), PageSafeAreaInset(2), PageSafeAreaInset(3));
    return css * PixelsPerUnit(size, pixels);
}

float PlatformScreen::Dpi(SDL_Window*, glm::ivec2 size, glm::ivec2 pixels) {
    return Screen::kDpPerInch * PixelsPerUnit(size, pixels);
}

}  // namespace tb::app
