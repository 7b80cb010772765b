/*
 * Lends out render textures by exact size and format. Get reuses the first idle match or makes a
 * new texture, and Release only marks it idle, so the pool grows with demand and does not shrink.
 */
#include "engine/render/RenderTexturePool.h"

#include <stdexcept>

namespace tb::render {

RenderTexture& RenderTexturePool::Get(int width, int height, RenderTextureFormat format) {
    for (Entry& entry : _entries) {
        RenderTexture& texture = *entry.Texture;
        if (entry.InUse || texture.Width() != width || texture.Height() != height ||
            texture.Format() != format) {
            continue;
        }
        entry.InUse = true;
        return texture;
    }
    // Each texture sits behind a unique_ptr, so references already handed out survive the vector's
    // growth.
    Entry& entry = _entries.emplace_back(Entry{std::make_unique<RenderTexture>(width, height, format), true});
    return *entry.Texture;
}

void RenderTexturePool::Release(RenderTexture& texture) {
    for (Entry& entry : _entries) {
        if (entry.Texture.get() != &texture) continue;
        entry.InUse = false;
        return;
    }
    throw std::invalid_argument("ReleaseTemporary got a render texture that is not a temporary one");
}

}  // namespace tb::render
