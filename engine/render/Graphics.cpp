/*
 * Runs a pass at once on the current device's drawer, where a null material means a plain copy.
 */
#include "engine/render/Graphics.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/Drawer.h"

namespace tb::render {

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material* material) {
    GraphicsDevice::Current().Drawer().Blit(source, target.Target(), material);
}

}  // namespace tb::render
