/*
 * Fits a tree of UI objects to the frame and draws it, either straight onto the screen or through
 * a camera. While enabled, a canvas is registered with the render system as an overlay, and that
 * callback leads through BeginDraw to DrawTree. BeginDraw first runs Refresh, which scales the
 * root rectangle, places the root transform and then applies layout, so drawing uses sizes from
 * the same frame. One material is shared by the whole tree, and its clip rectangle is state that
 * DrawTree sets and puts back around masked subtrees.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {
namespace {

// Grows with every enabled canvas: among canvases of one sorting order, the later is on top.
uint64_t lastEnabledOrder = 0;

std::unique_ptr<render::Material> CreateImageMaterial() {
    auto material = std::make_unique<render::Material>(render::Shader::Find("uiImage"));
    material->SetRenderQueue(render::Material::kTransparentQueue);
    return material;
}

// Children first, so that a parent's controller sees the sizes its children's controllers set.
void RunLayout(GameObject& object) {
    // An inactive object ends the walk here, so its whole subtree gets no layout until a Refresh
    // after it is active again.
    if (!object.ActiveInHierarchy()) return;
    for (Transform* child : object.GetTransform().Children()) RunLayout(child->GetGameObject());
    for (const auto& component : object.Components()) {
        auto* controller = dynamic_cast<ILayoutController*>(component.get());
        if (controller && component->IsActiveAndEnabled()) {
            Scene::SafeCall(*component, "ApplyLayout", [&] { controller->ApplyLayout(); });
        }
    }
}

// The rectangle is held as minimum x, y and maximum z, w. Touching edges count as empty: (10, 0,
// 10, 50) has no width and gives true.
bool Empty(glm::vec4 clip) { return clip.x >= clip.z || clip.y >= clip.w; }

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetWorldCamera(const render::Camera* camera) { _worldCamera = camera; }

// Null selects the overlay path in both Place and BeginDraw, so a camera canvas whose reference
// yields no camera is drawn like an overlay.
const render::Camera* Canvas::EventCamera() const {
    return _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
}

glm::ivec2 Canvas::PixelSize() const {
    render::RenderSystem* render = FindRenderSystem();
    return render ? render->Device().FrameSize() : _targetSize;
}

// In canvas units and as of the last Fit, not the current frame: 1600x600 pixels at scale 2 give
// 800x300.
glm::vec2 Canvas::Size() const { return glm::vec2(_fittedPixels) / _scaleFactor; }

RectTransform& Canvas::GetRectTransform() const { return RectTransform::Of(*this); }

void Canvas::Refresh() { Refresh(PixelSize()); }

void Canvas::Awake() {
    RectTransform::Ensure(*this);
    if (render::RenderSystem* render = FindRenderSystem()) {
        // The callback captures this, so it has to be removed before the canvas goes. It stays
        // registered from Awake to OnDestroy, through any disabling, unlike the overlay, which
        // lasts from OnEnable to OnDisable.
        _warmUp = render->AddWarmUp([this](render::GraphicsDevice& device, const glm::mat4& projection) {
            WarmUp(device, projection);
        });
    }
}

void Canvas::OnDestroy() {
    render::RenderSystem* render = FindRenderSystem();
    if (render && _warmUp >= 0) render->RemoveWarmUp(_warmUp);
    _warmUp = -1;
}

bool Canvas::DrawsOver(const Canvas& other) const {
    if (_sortingOrder != other._sortingOrder) return _sortingOrder > other._sortingOrder;
    return _enabledOrder > other._enabledOrder;
}

void Canvas::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    // A negative id means no overlay is registered, and the new order is picked up by the next
    // AddOverlay. A registered one got its order as an argument, so it must be removed and added
    // again to change it.
    if (_overlay < 0) return;
    RemoveOverlay();
    AddOverlay();
}

void Canvas::OnEnable() {
    _enabledOrder = ++lastEnabledOrder;
    AddOverlay();
    // Fits and lays out at once, so Size and the layout hold before the first draw.
    Refresh();
}

void Canvas::OnDisable() { RemoveOverlay(); }

void Canvas::AddOverlay() {
    if (render::RenderSystem* render = FindRenderSystem()) {
        _overlay = render->AddOverlay(
            [this](render::GraphicsDevice& device, const glm::mat4& projection) { Draw(device, projection); },
            _sortingOrder);
    }
}

void Canvas::RemoveOverlay() {
    render::RenderSystem* render = FindRenderSystem();
    if (render && _overlay >= 0) render->RemoveOverlay(_overlay);
    _overlay = -1;
}

render::RenderSystem* Canvas::FindRenderSystem() const {
    return GetScene().GetWorld().FindSubsystem<render::RenderSystem>();
}

glm::vec4 Canvas::SafeAreaInsets() const { return GetScene().GetWorld().GetScreen().SafeAreaInsets(); }

float Canvas::ComputeScale(glm::vec2 pixels) const {
    if (Scaling == ScaleMode::ConstantPixelSize) return ConstantScaleFactor;
    glm::vec2 reference = ReferenceResolution;
    // Swaps the reference when its orientation differs from the screen's: 1080x1920 serves as
    // 1920x1080 on a wide screen. A square counts as not wide.
    if (TurnReferenceWithScreen && (pixels.x > pixels.y) != (reference.x > reference.y))
        reference = {reference.y, reference.x};
    glm::vec2 ratio = pixels / reference;
    float match = glm::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // Expand takes the smaller ratio, so the whole reference fits. Otherwise the ratios are
    // blended as logarithms, which lets doubling and halving cancel out: ratios 2 and 0.5 at match
    // 0.5 give 1, where a plain average would give 1.25.
    float scale = MatchMode == ScreenMatchMode::Expand
                      ? std::min(ratio.x, ratio.y)
                      : std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match));
    // Keeps one canvas unit at least MinimumUnitDp large on dense screens. ConstantPixelSize has
    // returned above and is not held to this floor.
    return std::max(scale, GetScene().GetWorld().GetScreen().PixelsPerDp() * MinimumUnitDp);
}

void Canvas::Refresh(glm::ivec2 pixels) {
    // An empty frame keeps the last fit; going on would take the logarithm of zero and divide by a
    // zero height in Place.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    Fit(pixels);
    Place();
    RunLayout(GetGameObject());
}

void Canvas::Fit(glm::ivec2 pixels) {
    float scale = ComputeScale(glm::vec2(pixels));
    // Refresh runs on every draw, so the rectangle is written only when the pixels or the scale
    // differ from the last fit.
    if (pixels == _fittedPixels && scale == _scaleFactor) return;
    _fittedPixels = pixels;
    _scaleFactor = scale;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMin(glm::vec2(0));
    rect.SetAnchorMax(glm::vec2(0));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(glm::vec2(pixels) / scale);
}

// Overlay: the centre on the screen's centre, one canvas unit ScaleFactor pixels. Camera: the same
// picture through the camera, the canvas's height filling the view's height at PlaneDistance.
void Canvas::Place() {
    glm::vec3 position(glm::vec2(_fittedPixels) * 0.5f, 0);
    glm::quat rotation(1, 0, 0, 0);
    float unit = _scaleFactor;
    if (const render::Camera* camera = EventCamera()) {
        const Transform& eye = camera->GetTransform();
        position = eye.Position() + eye.Forward() * PlaneDistance;
        rotation = eye.Rotation();
        // Height of the view at that distance. With a 90 degree field of view and distance 10 it
        // is 20; for 1000 pixels at scale 2 the unit becomes 0.04, and the canvas's 500 units fill
        // exactly those 20.
        float viewHeight = 2 * PlaneDistance * std::tan(glm::radians(camera->FieldOfView) * 0.5f);
        unit = viewHeight * _scaleFactor / static_cast<float>(_fittedPixels.y);
    }
    Transform& t = GetTransform();
    if (t.LocalPosition() != position) t.SetLocalPosition(position);
    if (t.LocalRotation() != rotation) t.SetLocalRotation(rotation);
    if (t.LocalScale() != glm::vec3(unit, unit, 1)) t.SetLocalScale({unit, unit, 1});
}

glm::mat4 Canvas::BeginDraw(render::GraphicsDevice& device, const glm::mat4& overlayProjection) {
    static const int clipId = render::PropertyToID("_ClipRect");
    Refresh(device.FrameSize());
    if (!_material) _material = CreateImageMaterial();
    glm::mat4 projection = overlayProjection;
    if (const render::Camera* camera = EventCamera()) {
        glm::vec2 size(device.FrameSize());
        projection = camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix();
    }
    _material->SetVector(clipId, RectMask::kNoClip);
    return projection;
}

void Canvas::Draw(render::GraphicsDevice& device, const glm::mat4& overlayProjection) {
    glm::mat4 projection = BeginDraw(device, overlayProjection);
    DrawTree(GetGameObject(), {device, projection, *_material, RectMask::kNoClip}, 1.0f);
}

void Canvas::WarmUp(render::GraphicsDevice& device, const glm::mat4& overlayProjection) {
    glm::mat4 projection = BeginDraw(device, overlayProjection);
    WarmUpTree(GetGameObject(), {device, projection, *_material, RectMask::kNoClip});
}

// Unlike DrawTree, this checks neither active state nor alpha nor masks, so graphics that are
// still hidden are warmed up too.
void Canvas::WarmUpTree(GameObject& object, const CanvasDrawContext& context) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            Scene::SafeCall(*graphic, "WarmUp", [&] { graphic->WarmUp(context); });
    }
    for (Transform* child : object.GetTransform().Children()) WarmUpTree(child->GetGameObject(), context);
}

void Canvas::DrawTree(GameObject& object, const CanvasDrawContext& context, float alpha) {
    static const int clipId = render::PropertyToID("_ClipRect");
    if (!object.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = CanvasGroup::Find(object)) alpha *= group->Alpha();
    // Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25, so at zero nothing below could
    // show and the subtree is skipped. Layout still runs for it.
    if (alpha <= 0) return;
    const RectMask* mask = RectMask::Find(object);
    if (!mask) return DrawGraphics(object, context, alpha);
    glm::vec2 frame(context.Device.FrameSize());
    CanvasDrawContext clipped = context;
    // Intersecting with the inherited rectangle means a nested mask can only narrow the clip,
    // never widen it.
    clipped.ClipRect = RectMask::Intersect(context.ClipRect, mask->ClipRect(context.Projection, frame));
    if (Empty(clipped.ClipRect)) return;
    _material->SetVector(clipId, clipped.ClipRect);
    DrawGraphics(object, clipped, alpha);
    // The material is shared, so without this the siblings drawn next would still be cut by this
    // mask.
    _material->SetVector(clipId, context.ClipRect);
}

void Canvas::DrawGraphics(GameObject& object, const CanvasDrawContext& context, float alpha) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) {
            Scene::SafeCall(*graphic, "Draw", [&] { graphic->Draw(context, alpha); });
        }
    }
    // Children come after the object's own graphics and so paint over them, later siblings over
    // earlier ones.
    for (Transform* child : object.GetTransform().Children())
        DrawTree(child->GetGameObject(), context, alpha);
}

}  // namespace tb::ui
