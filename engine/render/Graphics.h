#pragma once

namespace tb::render {

class Material;
class RenderTexture;
class Texture;

// Immediate GPU passes that need no command list.
class Graphics {
public:
    // One pass over all of `target`: a plain copy of `source`, or `material` with `source` as "_MainTex".
    // The source is sampled bilinearly where the sizes differ.
    static void Blit(const Texture& source, RenderTexture& target, const Material* material = nullptr);
};

}  // namespace tb::render
