#pragma once

#include "AssetPacks/TexturePainter/TexturePainter/Scripts/TexturePainter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace tb::render {
class Camera;
}
namespace tb::ui {
class Text;
}

// Paints with the pointer: each frame while the primary button is held, the texture painter stamps
// its brush where the ray through the pointer hits a mesh, and the text shows how much of the splat map
// is red.
class PainterControl : public tb::Component {
public:
    // Authored.
    tb::render::Camera* mainCam = nullptr;
    tb::ui::Text* percentageTxt = nullptr;
    // The last pointer ray.
    tb::Ray ray;

    explicit PainterControl(glm::vec4 color) : _color(color) {}

    // The painter, authored before the object wakes (its shaders and the painted object's material).
    TexturePainter& Painter() { return _painter; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    glm::vec2 ScreenSize() const;

    glm::vec4 _color;
    TexturePainter _painter;
};
