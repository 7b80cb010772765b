/*
 * Draws the world through its cameras and then the overlays, and presents the frame. RenderFrame
 * gathers cameras and renderers; DrawCamera sorts what one camera sees, renders the lighting maps,
 * draws the scene and lets the features finish. Snapshot and WarmUp use the same DrawCamera, the
 * one into a frame of its own, the other without presenting. The steps pass their work through
 * member lists refilled each time, so CollectRenderers must come before DrawCamera, and the
 * sorting before the lighting maps.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/FrameFence.h"
#include "engine/render/gl/GlCapabilities.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/OcclusionMap.h"
#include "engine/render/gl/QuadStream.h"
#include "engine/render/gl/ShadowMap.h"

namespace tb::render {
namespace {

// The sRGB curve, as the frame encodes with it.
float ToLinear(float srgb) {
    // The curve is linear near black and a power above it: 0.04 gives about 0.0031, and 0.5 gives
    // about 0.214.
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

// Opaque work first by queue; blending work by queue, then farthest first.
void SortForCamera(const RenderSystem::Renderers& renderers, const Camera& camera,
                   std::vector<RenderSystem::Drawable>& drawables) {
    using Drawable = RenderSystem::Drawable;
    // Distances run from the eye to each object's position, not to its nearest surface, so large
    // blending objects are ordered by their origins.
    glm::vec3 eye = camera.GetTransform().Position();
    auto distance = [&](const Component& renderer) {
        return glm::distance(eye, renderer.GetTransform().Position());
    };
    drawables.clear();
    for (MeshRenderer* renderer : renderers.Meshes) {
        if (!camera.Sees(renderer->Layer())) continue;
        // The list's size at this moment serves as the drawable's Order, a unique number that
        // settles ties. The material is dereferenced without a test because CollectRenderers has
        // dropped meshes without one.
        drawables.push_back({renderer, nullptr, renderer->SharedMaterial()->RenderQueue(), distance(*renderer),
                             drawables.size()});
    }
    for (QuadRenderer* renderer : renderers.Quads) {
        if (camera.Sees(renderer->Layer()))
            drawables.push_back({nullptr, renderer, Material::kTransparentQueue, distance(*renderer), drawables.size()});
    }
    // A sort that keeps ties in order without a buffer of its own.
    std::sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        bool blending = a.Queue >= Material::kTransparentQueue;
        // Blending work at distances 5 and 9 in the same queue draws 9 first. Equal distances fall
        // through to Order, so such objects do not swap places from frame to frame.
        if (blending && (a.Distance > b.Distance || b.Distance > a.Distance)) return a.Distance > b.Distance;
        return a.Order < b.Order;
    });
}

QuadView ViewOf(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    return {transform.Position(), transform.Right(), transform.Up(), transform.Forward()};
}

}  // namespace

// The fence's initialiser reads _device, and members are initialised in the order of their
// declaration, so _device must stay declared before _fence.
RenderSystem::RenderSystem(World& world, std::unique_ptr<GraphicsDevice> device)
    : _world(world), _device(std::move(device)), _fence(std::make_unique<gl::FrameFence>(_device->Capabilities().BlockingFences)) {}

RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(Overlay overlay, int order) {
    // Finds the first overlay with a higher order, so equal orders keep the order they were added
    // in: adding 10 to 0, 10, 20 puts it just before 20.
    auto after = std::find_if(_overlays.begin(), _overlays.end(),
                              [order](const OverlayEntry& entry) { return entry.Order > order; });
    _overlays.insert(after, {_nextOverlay, order, std::move(overlay)});
    // Overlays and warm-up passes draw their ids from this one counter, so no id names both.
    return _nextOverlay++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const OverlayEntry& entry) { return entry.Id == id; });
}

void RenderSystem::RemoveFeature(const RenderFeature& feature) {
    std::erase_if(_features, [&](const auto& entry) { return entry.get() == &feature; });
}

void RenderSystem::OnRender() {
    if (!_drawCondition || _drawCondition()) RenderFrame();
}

void RenderSystem::RenderFrame() {
    // A warm-up does not count as drawing this frame; CapturePng would otherwise take its picture
    // for the real one.
    if (!_warming) _drawnFrame = _world.GetTime().FrameCount();
    _device->BeginFrame();
    // The lists are members so that a frame allocates nothing once they have grown.
    std::vector<Camera*>& cameras = _cameras;
    _world.GetScene().FindObjectsByType(cameras);
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    // Insertion sort: stable without a buffer, and the cameras are few.
    for (size_t i = 1; i < cameras.size(); ++i) {
        // The strict comparison leaves cameras of equal Depth in the order they were found. Depths
        // 1, 0, 1 become 0, 1, 1, and the higher Depth draws later, over the lower.
        for (size_t j = i; j > 0 && cameras[j]->Depth < cameras[j - 1]->Depth; --j) std::swap(cameras[j], cameras[j - 1]);
    }
    CollectRenderers();

    // Shaders work in linear light; the sRGB frame encodes on write.
    if (cameras.empty()) _device->Frame().Clear(glm::vec4(0, 0, 0, 1));
    for (Camera* camera : cameras) DrawCamera(*camera, _renderers);

    glm::ivec2 size = _device->FrameSize();
    glm::mat4 projection = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
    for (size_t i = 0; i < _overlays.size(); ++i) {
        _device->Frame().BindDraw();
        _overlays[i].Draw(*_device, projection);
    }
    if (_warming) {
        for (size_t i = 0; i < _warmUps.size(); ++i) {
            _device->Frame().BindDraw();
            _warmUps[i].second(*_device, projection);
        }
        return;  // not shown: the next frame draws over it
    }
    _device->Present();
}

int RenderSystem::AddWarmUp(Overlay pass) {
    _warmUps.emplace_back(_nextOverlay, std::move(pass));
    return _nextOverlay++;
}

void RenderSystem::RemoveWarmUp(int id) {
    std::erase_if(_warmUps, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::WarmUp() {
    // With a draw condition set, nothing is warmed: frames are then drawn only when the condition
    // or a capture asks for one.
    if (_drawCondition) return;
    _warming = true;
    try {
        RenderFrame();
    } catch (...) {
        // The flag must not outlive a failed warm-up, or later frames would return before Present
        // and never be shown.
        _warming = false;
        throw;
    }
    _warming = false;
}

void RenderSystem::CollectRenderers() {
    Renderers& renderers = _renderers;
    if (_warming) {
        // No test for active or enabled here: the point is to draw with what may appear later, so
        // that its first real frame does not have to prepare it. Meshes lacking a mesh or a
        // material still go, since the drawing code dereferences them.
        _world.GetScene().FindAllObjectsByType(renderers.Meshes);
        _world.GetScene().FindAllObjectsByType(renderers.Quads);
        std::erase_if(renderers.Meshes, [](MeshRenderer* r) { return !r->GetMesh() || !r->SharedMaterial(); });
        return;
    }
    _world.GetScene().FindObjectsByType(renderers.Meshes);
    _world.GetScene().FindObjectsByType(renderers.Quads);
    std::erase_if(renderers.Meshes, [](MeshRenderer* r) {
        return !r->IsActiveAndEnabled() || !r->GetMesh() || !r->SharedMaterial();
    });
    std::erase_if(renderers.Quads, [](QuadRenderer* r) { return !r->IsActiveAndEnabled(); });
}

// Draws one camera into a temporary frame and returns its pixels, without overlays and without
// presenting. The device's own frame is put back whether or not drawing succeeds.
std::vector<uint8_t> RenderSystem::Snapshot(const Camera& camera, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("a snapshot needs a size above zero");
    CollectRenderers();
    std::unique_ptr<gl::Framebuffer> frame =
        _device->SwapFrame(std::make_unique<gl::Framebuffer>(size, GL_SRGB8_ALPHA8, true), false);
    std::vector<uint8_t> pixels;
    try {
        DrawCamera(camera, _renderers);
        // Read before the swap below, while the temporary frame is still the device's current one.
        pixels = _device->ReadFrame();
    } catch (...) {
        _device->SwapFrame(std::move(frame), true);
        throw;
    }
    _device->SwapFrame(std::move(frame), true);
    return pixels;
}

void RenderSystem::DrawCamera(const Camera& camera, const Renderers& renderers) {
    glm::ivec2 size = _device->Frame().Size();
    gl::ViewUniforms view;
    // The aspect ratio comes from the frame now bound, so a Snapshot of another shape is not
    // stretched.
    view.ViewProjection = camera.ProjectionMatrix(float(size.x) / float(size.y)) * camera.ViewMatrix();
    view.CameraPosition = camera.GetTransform().Position();
    view.LightDirection = glm::normalize(_lighting.Direction);
    view.LightColor = _lighting.Color;
    view.AmbientSky = _lighting.AmbientSky;
    view.AmbientGround = _lighting.AmbientGround;

    SortForCamera(renderers, camera, _drawables);
    // Has to precede BeginScene: it takes its casters from _drawables, renders into other targets,
    // and gets `view` by reference to complete it for the draws that follow.
    DrawLightingMaps(view);

    glm::vec4 background = camera.BackgroundColor;
    _device->BeginScene({ToLinear(background.r), ToLinear(background.g), ToLinear(background.b), background.a});
    for (const Drawable& drawable : _drawables) {
        if (drawable.Quads)
            DrawQuads(*drawable.Quads, camera, view);
        else
            _device->Drawer().Draw(_device->Meshes(), *drawable.Mesh, view, gl::Pass::Scene);
    }
    _device->EndScene();
    // Runs after the scene has ended, and for each camera, so batches handed over in DrawQuads are
    // used up before the next camera builds its own.
    for (const auto& feature : _features) feature->Finish(*_device, view);
}

void RenderSystem::DrawLightingMaps(gl::ViewUniforms& view) {
    const Lighting::OcclusionSettings& occlusion = _lighting.Occlusion;
    bool shadows = _lighting.Shadows.Radius > 0;
    // Both sides must be longer than zero, so the default rectangle, with Min equal to Max, keeps
    // occlusion off.
    bool occluded = occlusion.Max.x > occlusion.Min.x && occlusion.Max.y > occlusion.Min.y;
    if (!shadows && !occluded) return;
    _casters.clear();
    for (const Drawable& drawable : _drawables) {
        // Casters are picked from what this camera sees; quad renderers have no Mesh, and
        // materials in the transparent queues cast nothing.
        if (drawable.Mesh && !drawable.Mesh->SharedMaterial()->Transparent()) _casters.push_back(drawable.Mesh);
    }
    if (shadows && _warming) {
        // A map the size of a few texels: what matters is that the casters' programs are built.
        if (!_warmShadowMap) _warmShadowMap = std::make_unique<gl::ShadowMap>();
        // A copy, so that the scene's own Resolution stays as it was set.
        Lighting small = _lighting;
        small.Shadows.Resolution = 16;
        _warmShadowMap->Render(*_device, _casters, small, view);
    } else if (shadows) {
        if (!_shadowMap) _shadowMap = std::make_unique<gl::ShadowMap>();
        _shadowMap->Render(*_device, _casters, _lighting, view);
    }
    if (occluded) {
        if (!_occlusionMap) _occlusionMap = std::make_unique<gl::OcclusionMap>();
        _occlusionMap->Render(*_device, _casters, occlusion, view);
    }
}

void RenderSystem::DrawQuads(QuadRenderer& renderer, const Camera& camera, const gl::ViewUniforms& view) {
    QuadBatch batch;
    // The assignment happens only if BuildQuads returns; until then the batch has no vertices and
    // no material.
    Scene::SafeCall(renderer, "BuildQuads", [&] { batch = renderer.BuildQuads(ViewOf(camera)); });
    // A renderer with nothing to show, such as an idle particle system, would draw nothing and
    // prepare nothing. It gets a quad 0.2 units across, 2 units ahead of the eye, and keeps its
    // own material, properties and blend mode.
    if (_warming && batch.Vertices.size() < 4) {
        // One small quad before the eye, in world space.
        const Transform& eye = camera.GetTransform();
        glm::vec3 centre = eye.Position() + eye.Forward() * 2.0f;
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (size_t i = 0; i < 4; ++i) {
            // Corners go bottom-left, bottom-right, top-right, top-left, as QuadBatch asks; -1 and
            // 1 map to texture coordinates 0 and 1. The array is a member because a feature may
            // read it after this call, and for one camera each renderer writes the same values.
            _standIn[i] = {centre + 0.1f * (corners[i].x * eye.Right() + corners[i].y * eye.Up()),
                           corners[i] * 0.5f + 0.5f, glm::vec4(1)};
        }
        batch.Vertices = _standIn;
        // The corners are already in world space, so the renderer's own Model would move them a
        // second time.
        batch.Model = glm::mat4(1);
    }
    for (const auto& feature : _features) {
        if (!feature->Claims(batch)) continue;
        feature->Add(batch);
        // The first feature that claims a batch takes it alone; the camera then does not draw it.
        return;
    }
    _device->Drawer().DrawQuads(_device->Quads(), batch.Vertices, batch.Model, view, batch.QuadMaterial,
                                batch.Properties, batch.Blend, gl::Pass::Scene);
}

void RenderSystem::OnEndOfFrame() {
    _device->Meshes().Collect();
    _fence->EndFrame();
}

void RenderSystem::CapturePng(const std::filesystem::path& file) {
    // With a draw condition, this frame may have been skipped and the device may hold an older
    // picture, so it is drawn now whatever the condition says. Once drawn, further captures in the
    // same frame reuse it.
    if (_drawCondition && _drawnFrame != _world.GetTime().FrameCount()) RenderFrame();
    _device->CapturePng(file);
}

}  // namespace tb::render
