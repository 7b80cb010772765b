/*
 * Reads and sets the page canvas through Emscripten's HTML5 calls, turning a failed query into
 * nullopt.
 */
#include "engine/platform/PageCanvas.h"

#include <emscripten/html5.h>

namespace tb::platform {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

std::optional<glm::ivec2> PageCanvas::BackingSize() {
    glm::ivec2 size;
    if (emscripten_get_canvas_element_size(kCanvas, &size.x, &size.y) != EMSCRIPTEN_RESULT_SUCCESS) return std::nullopt;
    return size;
}

std::optional<PageCanvas::Layout> PageCanvas::PageLayout() {
    glm::dvec2 points;
    if (emscripten_get_element_css_size(kCanvas, &points.x, &points.y) != EMSCRIPTEN_RESULT_SUCCESS) return std::nullopt;
    // A collapsed canvas counts as having no layout: 300 x 0.5 gives nullopt, so callers never get
    // a side below one.
    if (points.x < 1 || points.y < 1) return std::nullopt;
    return Layout{points, emscripten_get_device_pixel_ratio()};
}

void PageCanvas::SetBackingSize(glm::ivec2 size) {
    // An empty BackingSize compares unequal to any size, so after a failed query the resize is
    // still attempted.
    if (BackingSize() != size) emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
}

}  // namespace tb::platform
