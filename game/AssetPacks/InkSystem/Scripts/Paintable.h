#pragma once

#include <memory>

#include "AssetPacks/InkSystem/Scripts/MaskCoverage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb {
class Transform;
}
namespace tb::render {
class MeshRenderer;
class RenderTexture;
}  // namespace tb::render

class PaintManager;
class StrokeFootprint;

// One segment of a level's picture: a mesh that receives paint in its own texture space. It owns the
// four textures paint accumulates in, shows the result through its renderer's own material and
// reports how much of it is painted. The GPU work is the PaintManager's.
class Paintable : public tb::Component {
public:
    static constexpr int TEXTURE_SIZE = 512;

    // Authored.
    float area = 0;
    glm::vec4 color{0};
    float maxPercent = 0;
    float extendsIslandOffset = 1;

    Paintable();
    ~Paintable() override;

    // Where the ball is placed for this segment; null: the surface's own position.
    tb::Transform* SpawnPosition() const;
    void SetSpawnPosition(tb::Transform* spawn);

    // Makes the textures, binds the displayed one to the renderer's own material as "_MaskTexture" and
    // draws the texture islands. The surface needs a MeshRenderer on its object.
    void Init();
    // Floods the surface with its colour.
    void Fill();
    // The painted share, 0 to 100, with maxPercent of all mask texels counting as 100.
    float GetFillPercent();

    tb::render::RenderTexture* GetMask() const { return _maskRenderTexture.get(); }
    tb::render::RenderTexture* GetUVIslands() const { return _uvIslandsRenderTexture.get(); }
    tb::render::RenderTexture* GetExtend() const { return _extendIslandsRenderTexture.get(); }
    tb::render::RenderTexture* GetSupport() const { return _supportTexture.get(); }
    tb::render::MeshRenderer* GetRenderer() const { return _rend.Get(); }
    bool IsInitialized() const { return _isInitialized; }

    // The paint manager's bookkeeping. A stroke may redraw only what it reaches while the mask, the
    // support and the displayed texture agree with each other (after any whole redraw, until Init,
    // FullPaint or the release of the textures); FullStrokeDue says when they may not.
    bool FullStrokeDue() const { return _fullStrokeDue; }
    void SetFullStrokeDue(bool due) { _fullStrokeDue = due; }
    // The support and the displayed texture hold the flood colour (FullPaint), not the mask.
    bool Flooded() const { return _flooded; }
    void SetFlooded(bool flooded) { _flooded = flooded; }
    MaskCoverage& Coverage() { return _coverage; }
    // Of the renderer's mesh as it is now, made anew when it changes; null without a mesh.
    StrokeFootprint* Footprint();

    // Lets go of the textures' GPU memory.
    void OnDisable() override;

private:
    PaintManager& Manager();

    tb::WeakRef<tb::GameObject> _spawnPosition;
    std::unique_ptr<tb::render::RenderTexture> _maskRenderTexture;
    std::unique_ptr<tb::render::RenderTexture> _supportTexture;
    std::unique_ptr<tb::render::RenderTexture> _uvIslandsRenderTexture;
    std::unique_ptr<tb::render::RenderTexture> _extendIslandsRenderTexture;
    tb::WeakRef<tb::render::MeshRenderer> _rend;
    int _maskTextureID;
    tb::WeakRef<PaintManager> _paintManager;
    bool _isInitialized = false;
    bool _fullStrokeDue = true;
    bool _flooded = false;
    bool _hearsResets = false;
    MaskCoverage _coverage;
    std::unique_ptr<StrokeFootprint> _footprint;
};
