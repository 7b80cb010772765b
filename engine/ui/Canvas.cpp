#include "engine/ui/Canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasDrawContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {
namespace {

// Grows with every enabled canvas: overlays draw in the order they were added.
uint64_t lastDrawOrder = 0;

std::unique_ptr<render::Material> CreateImageMaterial() {
    auto material = std::make_unique<render::Material>(render::Shader::Find("uiImage"));
    material->SetRenderQueue(render::Material::kTransparentQueue);
    return material;
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == RenderMode::ScreenSpaceCamera)
        throw std::logic_error("camera-space canvases are not built yet");
    _renderMode = mode;
}

glm::ivec2 Canvas::PixelSize() const {
    render::RenderSystem* render = FindRenderSystem();
    return render ? render->Device().FrameSize() : _targetSize;
}

glm::vec2 Canvas::Size() const { return glm::vec2(_fittedPixels) / _scaleFactor; }

RectTransform& Canvas::GetRectTransform() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("canvas '" + Name() + "' has no RectTransform");
    return *rect;
}

void Canvas::Refresh() { Fit(PixelSize()); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    _drawOrder = ++lastDrawOrder;
    if (render::RenderSystem* render = FindRenderSystem()) {
        _overlay = render->AddOverlay([this](render::GraphicsDevice& device, const glm::mat4& projection) {
            Draw(device, projection);
        });
    }
    Refresh();
}

void Canvas::OnDisable() {
    render::RenderSystem* render = FindRenderSystem();
    if (render && _overlay >= 0) render->RemoveOverlay(_overlay);
    _overlay = -1;
}

render::RenderSystem* Canvas::FindRenderSystem() const {
    return GetScene().GetWorld().FindSubsystem<render::RenderSystem>();
}

float Canvas::ComputeScale(glm::vec2 pixels) const {
    if (Scaling == ScaleMode::ConstantPixelSize) return ConstantScaleFactor;
    glm::vec2 ratio = pixels / ReferenceResolution;
    float match = glm::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match));
}

void Canvas::Fit(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    float scale = ComputeScale(glm::vec2(pixels));
    if (pixels == _fittedPixels && scale == _scaleFactor) return;
    _fittedPixels = pixels;
    _scaleFactor = scale;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMin(glm::vec2(0));
    rect.SetAnchorMax(glm::vec2(0));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(glm::vec2(pixels) / scale);
    rect.SetAnchoredPosition(glm::vec2(pixels) * 0.5f);
    GetTransform().SetLocalScale({scale, scale, 1});
}

void Canvas::Draw(render::GraphicsDevice& device, const glm::mat4& projection) {
    Fit(device.FrameSize());
    if (!_material) _material = CreateImageMaterial();
    CanvasDrawContext context{device, projection, *_material};
    DrawTree(GetGameObject(), context, 1.0f);
}

void Canvas::DrawTree(GameObject& object, const CanvasDrawContext& context, float alpha) {
    if (!object.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = CanvasGroup::Find(object)) alpha *= group->Alpha();
    if (alpha <= 0) return;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) {
            Scene::SafeCall(*graphic, "Draw", [&] { graphic->Draw(context, alpha); });
        }
    }
    for (Transform* child : object.GetTransform().Children())
        DrawTree(child->GetGameObject(), context, alpha);
}

}  // namespace tb::ui
