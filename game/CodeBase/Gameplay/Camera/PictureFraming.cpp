#include "CodeBase/Gameplay/Camera/PictureFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"

namespace Pomrel::Gameplay::Camera {

glm::quat PictureFraming::Rotation(const Settings& settings) {
    return tb::LookRotation(-glm::normalize(settings.Direction));
}

// A corner at p lies in view when its offsets across and up the view, over its depth, stay within the
// lens's half-angles; its depth grows one for one with the distance, so each corner asks for a distance
// of its own and the farthest of them frames them all.
float PictureFraming::Distance(const Settings& settings, float aspect) {
    glm::quat turn = Rotation(settings);
    glm::vec3 right = turn * glm::vec3(1, 0, 0), up = turn * glm::vec3(0, 1, 0), forward = turn * glm::vec3(0, 0, 1);
    float keep = 1 - settings.Margin;
    float tanUp = std::tan(glm::radians(settings.FieldOfView) / 2) * keep;
    float tanAcross = tanUp * aspect;
    float distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p(corner & 1 ? settings.BoxMax.x : settings.BoxMin.x, corner & 2 ? settings.BoxMax.y : settings.BoxMin.y,
                    corner & 4 ? settings.BoxMax.z : settings.BoxMin.z);
        glm::vec3 offset = p - settings.LookAt;
        float needed = std::max(std::abs(glm::dot(offset, right)) / tanAcross, std::abs(glm::dot(offset, up)) / tanUp);
        distance = std::max(distance, needed - glm::dot(offset, forward));
    }
    return distance;
}

glm::vec3 PictureFraming::Position(const Settings& settings, float aspect) {
    return settings.LookAt + glm::normalize(settings.Direction) * Distance(settings, aspect);
}

void PictureFraming::LateUpdate() {
    tb::render::GraphicsDevice* device = tb::render::GraphicsDevice::TryCurrent();
    if (!device) return;
    glm::ivec2 frame = device->FrameSize();
    if (frame.x <= 0 || frame.y <= 0) return;
    tb::Transform& transform = GetTransform();
    transform.SetPosition(Position(_settings, float(frame.x) / float(frame.y)));
    transform.SetRotation(Rotation(_settings));
}

}  // namespace Pomrel::Gameplay::Camera
