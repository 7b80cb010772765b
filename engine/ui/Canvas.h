#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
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

// The root of a UI tree, on a root object of the scene. It draws its tree over the frame through the
// render system's overlay pass: objects in hierarchy order (parents before children, earlier siblings
// before later ones), each under the opacity of the groups above it and clipped by the masks above it.
// Its rectangle covers the render target: pixel size over scale factor, in canvas units. In overlay
// mode the object is placed so that world positions are screen pixels. In screen-space-camera mode
// with a world camera the same rectangle stands PlaneDistance ahead of the camera, facing it and
// filling its view, and is drawn and hit through that camera. A canvas of a higher SortingOrder draws
// over, and takes the pointer before, one of a lower order, however often either is shown or hidden;
// among canvases of one order, the one enabled later is on top.
//
// Scaling: ScaleWithScreenSize (the default) scales the layout authored for ReferenceResolution by
// width and height blended in log space by MatchWidthOrHeight, or by the shorter of the two against the
// reference (Expand). The default matches the width of a portrait phone (1080 x 1920): the layout keeps
// its share of the width on every phone and a taller screen gains room at the top and bottom instead of
// shrinking everything. With TurnReferenceWithScreen the reference is turned to the screen's
// orientation first (1920 x 1080 on a landscape screen), so that Expand fits a phone held either way
// up, a tablet or a desktop window alike. MinimumUnitDp keeps a canvas unit at least that many dp of
// the world's Screen, whatever the screen's size.
//
// Before it handles the pointer and before it draws, the canvas fits itself (Refresh) and runs the
// layout controllers of its tree. The object needs a RectTransform; the canvas adds one when it wakes
// without. Build children after it, so that they lay out against it.
class Canvas : public Component {
public:
    ScaleMode Scaling = ScaleMode::ScaleWithScreenSize;
    glm::vec2 ReferenceResolution{1080, 1920};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0;   // 0: width, 1: height
    bool TurnReferenceWithScreen = false;
    float MinimumUnitDp = 0;
    float ConstantScaleFactor = 1;  // ConstantPixelSize

    Canvas();
    ~Canvas() override;

    // Screen-space-camera mode: how far ahead of the camera the canvas stands, in world units.
    float PlaneDistance = 100;
    // Pixels at the screen's edges (left, bottom, right, top) that a notch or rounded corners cover,
    // as the world's Screen tells; SafeArea rectangles keep clear of them.
    glm::vec4 SafeAreaInsets() const;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera a screen-space-camera canvas stands before; held weakly.
    const render::Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(const render::Camera* camera);
    // The camera events and conversions on this canvas look through: the world camera in camera mode,
    // none in overlay mode or without a camera.
    const render::Camera* EventCamera() const;

    // The render target's size: the frame of the world's render system. A world without one (layout
    // and input without a GPU) uses the size given here.
    glm::ivec2 PixelSize() const;
    void SetTargetSize(glm::ivec2 pixels) { _targetSize = pixels; }
    // Screen pixels per canvas unit, and the canvas's size in its units, as of the last refresh.
    float ScaleFactor() const { return _scaleFactor; }
    glm::vec2 Size() const;
    // Wider than high, as of the last refresh.
    bool Landscape() const { return _fittedPixels.x > _fittedPixels.y; }
    RectTransform& GetRectTransform() const;

    // Fits the canvas to the target size, scale settings and camera, then runs its layout
    // controllers; events and drawing do this first.
    void Refresh();
    // Higher draws over lower; 0 by default.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Whether this canvas draws over `other` and takes the pointer before it.
    bool DrawsOver(const Canvas& other) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    render::RenderSystem* FindRenderSystem() const;
    float ComputeScale(glm::vec2 pixels) const;
    void Refresh(glm::ivec2 pixels);
    void Fit(glm::ivec2 pixels);
    void Place();
    // Refreshes for the frame and resets the image material; the projection to draw the tree with.
    glm::mat4 BeginDraw(render::GraphicsDevice& device, const glm::mat4& overlayProjection);
    void Draw(render::GraphicsDevice& device, const glm::mat4& overlayProjection);
    void DrawTree(GameObject& object, const CanvasDrawContext& context, float alpha);
    void DrawGraphics(GameObject& object, const CanvasDrawContext& context, float alpha);
    // The render system's warm-up: every graphic below, hidden ones too, warms up.
    void WarmUp(render::GraphicsDevice& device, const glm::mat4& overlayProjection);
    void WarmUpTree(GameObject& object, const CanvasDrawContext& context);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    WeakRef<const render::Camera> _worldCamera;
    glm::ivec2 _targetSize{0};
    glm::ivec2 _fittedPixels{0};
    float _scaleFactor = 1;
    void AddOverlay();
    void RemoveOverlay();

    int _sortingOrder = 0;
    uint64_t _enabledOrder = 0;
    int _overlay = -1;
    int _warmUp = -1;
    std::unique_ptr<render::Material> _material;
};

}  // namespace tb::ui
