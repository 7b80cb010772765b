#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/RenderFeature.h"

namespace tb {
class World;
}

namespace tb::render {

namespace gl {
class FrameFence;
struct ViewUniforms;
}  // namespace gl

class Camera;
class GraphicsDevice;
class MeshRenderer;
class QuadRenderer;

// Draws the world's cameras each frame, then the overlays, and shows the frame. It owns the device.
// Each camera draws its opaque meshes, then the blending work (transparent meshes and quad renderers
// such as particles) back to front.
class RenderSystem : public Subsystem {
public:
    // The scene's one directional light and its soft ambient; linear colours.
    struct Lighting {
        glm::vec3 Direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));  // the way the light travels
        glm::vec3 Color{0.85f, 0.82f, 0.78f};
        glm::vec3 AmbientSky{0.32f, 0.35f, 0.42f};
        glm::vec3 AmbientGround{0.18f, 0.16f, 0.14f};
    };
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
    int AddOverlay(Overlay overlay);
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

private:
    void DrawCamera(const Camera& camera, const Renderers& renderers);
    void DrawMesh(const MeshRenderer& renderer, const gl::ViewUniforms& view);
    void DrawQuads(QuadRenderer& renderer, const Camera& camera, const gl::ViewUniforms& view);

    World& _world;
    std::unique_ptr<GraphicsDevice> _device;
    std::vector<std::unique_ptr<RenderFeature>> _features;  // after the device: they go first
    Lighting _lighting;
    std::vector<std::pair<int, Overlay>> _overlays;
    int _nextOverlay = 0;
    std::vector<Camera*> _cameras;
    Renderers _renderers;
    std::vector<Drawable> _drawables;
    std::function<bool()> _drawCondition;
    int _drawnFrame = -1;
    std::unique_ptr<gl::FrameFence> _fence;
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
