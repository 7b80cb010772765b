/*
 * Reads the layer from the game object on every call, so it cannot go stale.
 */
#include "engine/render/QuadRenderer.h"

#include "engine/core/GameObject.h"

namespace tb::render {

int QuadRenderer::Layer() const { return GetGameObject().Layer(); }

}  // namespace tb::render
