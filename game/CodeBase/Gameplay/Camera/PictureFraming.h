#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Gameplay::Camera {

// Keeps the whole picture in the view of the camera on its object at any screen shape, phones held
// either way up, tablets and wide windows alike: the camera looks at a fixed point from a fixed
// direction and stands as near as it can while every corner of a box (the board) lies in its view with
// a margin of the frame to spare. It moves in the frame's late update, before the cameras are placed.
class PictureFraming : public tb::Component {
public:
    // Authored.
    struct Settings {
        glm::vec3 LookAt{0};
        // From the point looked at towards the camera.
        glm::vec3 Direction{0, 1, 0};
        // Vertical, in degrees: the lens of the camera.
        float FieldOfView = 50;
        glm::vec3 BoxMin{0};
        glm::vec3 BoxMax{0};
        // The share of the frame's half-width and half-height kept clear round the box.
        float Margin = 0.05f;
    };

    explicit PictureFraming(const Settings& settings) : _settings(settings) {}

    void LateUpdate() override;

    // The distance from the point looked at for a screen `aspect` (width over height) wide.
    static float Distance(const Settings& settings, float aspect);
    // Where the camera stands for that screen, and how it is turned.
    static glm::vec3 Position(const Settings& settings, float aspect);
    static glm::quat Rotation(const Settings& settings);

private:
    Settings _settings;
};

}  // namespace Pomrel::Gameplay::Camera
