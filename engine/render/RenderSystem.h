#pragma once

#include <filesystem>
#include <functional>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Lighting.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/RenderFeature.h"

namespace tb {
class World;
}

namespace tb::render {

namespace gl {
class FrameFence;
class OcclusionMap;
class ShadowMap;
struct ViewUniforms;
}  // namespace gl

class Camera;
class GraphicsDevice;
class MeshRenderer;
class QuadRenderer;

// Draws the world's cameras each frame, then the overlays, and shows the frame. It owns the device.
// Each camera draws the shadow map and the occlusion map of its opaque meshes where the lighting asks
// for them (as far as they changed since they were drawn), then its opaque meshes, then the blending
// work (transparent meshes and quad renderers such as particles) back to front, multisampled where
// the device is; then its render features.
class RenderSystem : public Subsystem {
public:
    using Lighting = render::Lighting;
    // Draws in the frame after the 3D pass, with `projection` mapping pixels (origin bottom left,
    // y up) to the frame; no depth test. Like every pass into the frame it writes linear values,
    // which the frame stores sRGB-encoded.
    using Overlay = std::function<void(GraphicsDevice& device, const glm::mat4& projection)>;

    // What a frame draws: the enabled renderers of active objects.
    struct Renderers {
        std::vector<MeshRenderer*> Meshes;
        std::vector<QuadRenderer*> Quads;
    };
    // One of them in a camera's draw order: a mesh renderer or a quad renderer (quads blend, in the
    // transparent queue).
    struct Drawable {
        MeshRenderer* Mesh;
        QuadRenderer* Quads;
        int Queue;
        float Distance;
        size_t Order;  // among the renderers: ties keep it
    };

    RenderSystem(World& world, std::unique_ptr<GraphicsDevice> device);
    ~RenderSystem() override;

    GraphicsDevice& Device() { return *_device; }
    Lighting& GetLighting() { return _lighting; }
    // Overlays draw by ascending `order`; among equal orders, in the order they were added.
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int id);
    // Passes of their own in every camera (see RenderFeature), owned by the render system; the first
    // to claim a quad batch draws it.
    template <class T, class... Args>
    T& AddFeature(Args&&... args);
    template <class T>
    T* FindFeature() const;
    void RemoveFeature(const RenderFeature& feature);

    // Draws one frame and shows it; OnRender does this in the frame loop, for every frame unless a
    // draw condition is set.
    void RenderFrame();
    // With a condition, OnRender draws only the frames for which it holds (a headless run: the frames
    // that are captured). Drawing changes nothing the game observes; null draws every frame.
    void SetDrawCondition(std::function<bool()> shouldDraw) { _drawCondition = std::move(shouldDraw); }
    void OnRender() override;
    // Lets go of GPU copies nothing uses and keeps at most about a frame of GPU work queued.
    void OnEndOfFrame() override;
    // The current frame, drawn first if it was skipped.
    void CapturePng(const std::filesystem::path& file);
    // What `camera` alone sees, drawn now into a frame of `size` pixels of its own, whether the camera
    // is enabled or not (a disabled one is never drawn in the frame loop); no overlays. RGBA bytes as
    // ReadFrame gives them; where nothing was drawn, alpha is the background's. The frame loop's
    // frame is left as it was. Drawn with one sample a pixel: a picture is shown smaller than it is
    // drawn (or halved to be kept), which smooths its edges as well, and a multisampled target made at its
    // size would replace the frame's, made again at the next frame.
    std::vector<uint8_t> Snapshot(const Camera& camera, glm::ivec2 size);

    // What WarmUp also runs after the cameras: a pass of the caller's own into the frame (a canvas warms
    // its graphics, hidden ones too), with the overlay projection, until removed.
    int AddWarmUp(Overlay pass);
    void RemoveWarmUp(int id);
    // Draws every pipeline the scene can show into the frame once, unseen (the next frame draws over
    // it): the cameras with every renderer of the layers they see, on inactive objects too, quad
    // renderers without quads as one quad, each claimed by its feature, and the shadow of what is hidden
    // into a map of its own; then the warm-up passes. The driver then builds every program and pipeline
    // state now, while a level loads, and not in the frame that first shows them. Nothing while a draw
    // condition is set: a run that draws only what it captures has no frame to keep smooth.
    void WarmUp();

private:
    // The enabled renderers of active objects that have something to draw, into _renderers; while
    // warming up, every renderer that has something to draw.
    void CollectRenderers();
    void DrawCamera(const Camera& camera, const Renderers& renderers);
    // The shadow and occlusion passes of the camera's opaque meshes, as the lighting asks for them.
    void DrawLightingMaps(gl::ViewUniforms& view);
    void DrawQuads(QuadRenderer& renderer, const Camera& camera, const gl::ViewUniforms& view);

    World& _world;
    std::unique_ptr<GraphicsDevice> _device;
    std::vector<std::unique_ptr<RenderFeature>> _features;  // after the device: they go first
    Lighting _lighting;
    struct OverlayEntry {
        int Id;
        int Order;
        Overlay Draw;
    };
    std::vector<OverlayEntry> _overlays;
    int _nextOverlay = 0;
    std::vector<Camera*> _cameras;
    Renderers _renderers;
    std::vector<Drawable> _drawables;
    std::vector<MeshRenderer*> _casters;
    std::unique_ptr<gl::ShadowMap> _shadowMap;
    std::unique_ptr<gl::OcclusionMap> _occlusionMap;
    std::function<bool()> _drawCondition;
    int _drawnFrame = -1;
    std::unique_ptr<gl::FrameFence> _fence;
    std::vector<std::pair<int, Overlay>> _warmUps;
    bool _warming = false;
    std::unique_ptr<gl::ShadowMap> _warmShadowMap;  // for hidden casters, which must stay out of _shadowMap
    std::array<QuadVertex, 4> _standIn{};           // a quad renderer's one quad while warming up
};

template <class T, class... Args>
T& RenderSystem::AddFeature(Args&&... args) {
    auto feature = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *feature;
    _features.push_back(std::move(feature));
    return added;
}

template <class T>
T* RenderSystem::FindFeature() const {
    for (const auto& feature : _features) {
        if (auto* found = dynamic_cast<T*>(feature.get())) return found;
    }
    return nullptr;
}

}  // namespace tb::render
