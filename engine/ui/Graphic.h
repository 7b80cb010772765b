#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb::render {
class Camera;
}

namespace tb::ui {

struct CanvasDrawContext;
class RectTransform;

// Something a canvas draws in its object's rectangle, and that the pointer can hit. Colours are
// authored in sRGB; the alpha multiplies with the groups above. A graphic with RaycastTarget set
// catches the pointer inside its rectangle even where it is transparent. The object needs a
// RectTransform; the graphic adds one when it wakes without.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // The colour's alpha alone: what fades drive.
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // A colour the graphic's own colours are multiplied by, set by the controls that show their state
    // through it (a button's tint); white by default.
    glm::vec4 Tint() const { return _tint; }
    void SetTint(glm::vec4 tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    // Whether the pointer at `screenPoint` hits this graphic (it is a raycast target and the point is
    // inside its rectangle).
    bool Raycast(glm::vec2 screenPoint, const render::Camera* camera) const;

    // Draws the graphic with `groupAlpha`, the product of the group alphas above it.
    virtual void Draw(const CanvasDrawContext& context, float groupAlpha) = 0;
    // Draws it as it would show, hidden or not, so that what it needs is built before it is first
    // shown (see RenderSystem::WarmUp): by default, one draw at full alpha.
    virtual void WarmUp(const CanvasDrawContext& context) { Draw(context, 1); }

    void Awake() override;

protected:
    // What an authored colour draws as: times the tint, its alpha times the groups' alpha.
    glm::vec4 DrawColor(glm::vec4 authored, float groupAlpha) const;

private:
    glm::vec4 _color{1};
    glm::vec4 _tint{1};
    bool _raycastTarget = true;
};

}  // namespace tb::ui
