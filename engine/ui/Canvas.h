#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/ScaleMode.h"

namespace tb {
class GameObject;
}
namespace tb::render {
class Camera;
class GraphicsDevice;
class Material;
class RenderSystem;
}  // namespace tb::render

namespace tb::ui {

struct CanvasDrawContext;
class RectTransform;

// The root of a UI tree, on a root object of the scene. In overlay mode it draws its tree over the
// frame through the render system's overlay pass: objects in hierarchy order (parents before children,
// earlier siblings before later ones), each under the opacity of the groups above it. Its rectangle
// covers the render target: pixel size over scale factor, in canvas units, with the object placed so
// that world positions are screen pixels. Canvases enabled later draw over earlier ones.
//
// Scaling: ScaleWithScreenSize (the default) scales the layout authored for ReferenceResolution by
// width and height blended in log space by MatchWidthOrHeight. The default matches the width of a
// portrait phone (1080 x 1920): the layout keeps its share of the width on every phone and a taller
// screen gains room at the top and bottom instead of shrinking everything.
//
// The object needs a RectTransform; the canvas adds one when it wakes without. Build children after
// it, so that they lay out against it.
class Canvas : public Component {
public:
    ScaleMode Scaling = ScaleMode::ScaleWithScreenSize;
    glm::vec2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0;   // 0: width, 1: height
    float ConstantScaleFactor = 1;  // ConstantPixelSize

    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return _renderMode; }
    // Camera mode is not built yet: asking for it is a logic error.
    void SetRenderMode(RenderMode mode);
    // The camera events and conversions on this canvas look through: none in overlay mode.
    const render::Camera* EventCamera() const { return nullptr; }

    // The render target's size: the frame of the world's render system. A world without one (layout
    // and input without a GPU) uses the size given here.
    glm::ivec2 PixelSize() const;
    void SetTargetSize(glm::ivec2 pixels) { _targetSize = pixels; }
    // Screen pixels per canvas unit, and the canvas's size in its units, as of the last refresh.
    float ScaleFactor() const { return _scaleFactor; }
    glm::vec2 Size() const;
    RectTransform& GetRectTransform() const;

    // Fits the canvas to the target size and scale settings; events and drawing do this first.
    void Refresh();
    // Later canvases draw over earlier ones and take the pointer first.
    uint64_t DrawOrder() const { return _drawOrder; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    render::RenderSystem* FindRenderSystem() const;
    float ComputeScale(glm::vec2 pixels) const;
    void Fit(glm::ivec2 pixels);
    void Draw(render::GraphicsDevice& device, const glm::mat4& projection);
    void DrawTree(GameObject& object, const CanvasDrawContext& context, float alpha);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    glm::ivec2 _targetSize{0};
    glm::ivec2 _fittedPixels{0};
    float _scaleFactor = 1;
    uint64_t _drawOrder = 0;
    int _overlay = -1;
    std::unique_ptr<render::Material> _material;
};

}  // namespace tb::ui
