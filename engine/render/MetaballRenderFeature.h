#pragma once

#include <memory>
#include <vector>

#include "engine/core/RectInt.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFeature.h"

namespace tb::render {

namespace gl {
class MetaballTarget;
}

class Material;
class RenderTexture;

// Liquid drawn from particles: the quads of every particle renderer whose material is MetaballMaterial
// are drawn into a target Downsampling times smaller than the frame (depth tested against the scene
// there, so what stands before them hides them), blurred BlurPasses times (taps BlurDistance reduced
// texels out, half as much again each further pass), and composited over the frame where the
// blurred cover passes Threshold: the soft sprites melt into one glossy blob with a crisp edge. The
// blur and the composite keep to the rectangle the quads cover on screen, grown by as far as the blur
// spreads them: outside it the cover is nothing, and software GL shades every pixel it is asked to.
class MetaballRenderFeature : public RenderFeature {
public:
    struct Settings {
        std::shared_ptr<Material> MetaballMaterial;
        int Downsampling = 2;     // 1 to 16
        int BlurPasses = 3;       // 1 to 15
        float BlurDistance = 0.5f;  // 0 to 1
        float Threshold = 0.45f;
    };

    explicit MetaballRenderFeature(Settings settings);
    ~MetaballRenderFeature() override;

    Settings& GetSettings() { return _settings; }

    bool Claims(const QuadBatch& batch) const override;
    void Add(const QuadBatch& batch) override;
    void Finish(GraphicsDevice& device, const gl::ViewUniforms& view) override;

private:
    void DrawParticles(GraphicsDevice& device, const gl::ViewUniforms& view);
    // The reduced target's texels that the blurred cover can reach: the quads' bounds on screen, grown
    // by the blur's spread; empty when no quad is in view.
    RectInt CoverBounds(const gl::ViewUniforms& view, glm::ivec2 frame) const;
    // Blurs the reduced target's colour within `bounds`, nothing outside it; returns the pooled texture
    // holding the result.
    RenderTexture& Blur(GraphicsDevice& device, RectInt bounds);
    void Composite(GraphicsDevice& device, const RenderTexture& blurred, RectInt bounds);

    Settings _settings;
    std::vector<QuadBatch> _batches;
    std::unique_ptr<gl::MetaballTarget> _target;
    std::unique_ptr<Material> _blur;
    std::unique_ptr<Material> _composite;
};

}  // namespace tb::render
