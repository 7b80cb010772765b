/*
 * Answers where there is no page: both sizes are empty, so callers must handle nullopt, and
 * setting a size does nothing.
 */
#include "engine/platform/PageCanvas.h"

namespace tb::platform {

std::optional<glm::ivec2> PageCanvas::BackingSize() { return std::nullopt; }

std::optional<PageCanvas::Layout> PageCanvas::PageLayout() { return std::nullopt; }

void PageCanvas::SetBackingSize(glm::ivec2) {}

}  // namespace tb::platform
