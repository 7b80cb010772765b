#pragma once

#include <memory>
#include <optional>

#include "CodeBase/Infrastructure/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::render {
class CommandBuffer;
class Material;
class MeshRenderer;
class Shader;
class Texture;
class Texture2D;
}  // namespace tb::render

class Paintable;

// The GPU paint pipeline, the scene's single instance: prepares a surface's textures, paints strokes,
// floods surfaces and re-applies the last stroke, each on one reused command list that is run at once;
// and measures how much of a surface's mask is painted. Every operation needs an initialised surface.
class PaintManager : public Pomrel::Infrastructure::Singleton<PaintManager> {
public:
    // Authored; left empty, the shaders of those names from the shader folder.
    std::shared_ptr<tb::render::Shader> texturePaint;
    std::shared_ptr<tb::render::Shader> extendIslands;

    PaintManager();
    ~PaintManager() override;

    void Awake() override;

    // Keeps the readback texture at width x height, making it anew only for another size.
    void InitializeTexture(int width, int height);
    void initTextures(Paintable& paintable);
    // One stroke; without a colour it paints opaque red.
    void paint(Paintable& paintable, glm::vec3 position, float radius, float hardness, float strength,
               std::optional<glm::vec4> color = std::nullopt);
    void FullPaint(Paintable& paintable);
    void PrePaint() { PrePaintSync(); }
    // Repeats the last stroke on the surface initialised last; nothing when there is none, or it is gone.
    void PrePaintSync();
    // Percent of the mask's texels whose alpha is not zero. Waits for the GPU.
    float GetTextureFillPercentage(Paintable& paintable);
    // Runs a flood's and a whole stroke's passes once on small scratch targets of the surface's format
    // (its mesh and islands, the paint and extension settings left as they are), so that the driver
    // builds what they need while a level loads rather than at the first flood or whole redraw.
    void WarmUp(Paintable& paintable);
    // After a device reset, which leaves the surface's textures cleared: draws its islands again, its mask
    // as the last measurement read it (the strokes since are lost) and the support and displayed texture
    // from it, or from its flood colour. The paint materials keep their settings.
    void Restore(Paintable& paintable);

    const tb::render::Texture2D* ReadbackTexture() const { return texture.get(); }

private:
    // The surface's renderer, once the pipeline and the surface (after Init) are ready to draw.
    tb::render::MeshRenderer& Ready(Paintable& paintable) const;
    // Mask draw, copy into the support texture, extension into the displayed texture, from `source`,
    // over the whole surface.
    void RecordStroke(Paintable& paintable, const tb::render::Texture& source);
    // The same for a stroke of the mask, limited to the triangles and texels it reaches; false when
    // the surface needs the whole redraw.
    bool RecordTouchedStroke(Paintable& paintable, glm::vec3 position, float radius);
    // How many texels past the islands the extension shader reaches with "_OffsetUV" = `offset`.
    static int ExtendMargin(float offset);
    // Runs the list and empties it, also when it fails (and then the surface needs a whole redraw).
    void Submit(Paintable& paintable);

    std::unique_ptr<tb::render::Material> paintMaterial;
    std::unique_ptr<tb::render::Material> extendMaterial;
    std::unique_ptr<tb::render::CommandBuffer> command;
    std::unique_ptr<tb::render::Texture2D> texture;
    tb::WeakRef<Paintable> _paintable;

    int _prepareUVID;
    int _painterPositionID;
    int _hardnessID;
    int _strengthID;
    int _radiusID;
    int _painterColorID;
    int _mainTexID;
    int _offsetUVID;
    int _uvIslandsID;
};
