#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace tb::render {

// Scratch render textures handed out and taken back, so that passes which need one for a moment make
// no new GPU memory each time.
class RenderTexturePool {
public:
    RenderTexture& Get(int width, int height, RenderTextureFormat format);
    // Takes back a texture from Get; one that did not come from this pool is an error.
    void Release(RenderTexture& texture);
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::unique_ptr<RenderTexture> Texture;
        bool InUse = false;
    };
    std::vector<Entry> _entries;
};

}  // namespace tb::render
