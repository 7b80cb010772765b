/*
 * Scales the stored upright offset by a share taken from the frame's aspect, starting from the
 * stored value each time, so repeated calls never compound.
 */
#include "CodeBase/Gameplay/Camera/FollowFraming.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/render/GraphicsDevice.h"

namespace Pomrel::Gameplay::Camera {

FollowFraming::FollowFraming(tb::camera::VirtualCamera& virtualCamera, glm::vec3 uprightOffset)
    : _virtualCamera(virtualCamera), _uprightOffset(uprightOffset) {}

float FollowFraming::Share(float aspect) {
    float t = glm::clamp((aspect - UprightAspect) / (WideAspect - UprightAspect), 0.0f, 1.0f);
    // A square frame gives t = 0.25 / 0.583 = 0.43, so a share of about 0.87.
    return glm::mix(1.0f, WideShare, t);
}

void FollowFraming::Apply() {
    tb::camera::VirtualCamera* camera = _virtualCamera.Get();
    tb::render::GraphicsDevice* device = tb::render::GraphicsDevice::TryCurrent();
    if (!camera || !device) return;
    glm::ivec2 frame = device->FrameSize();
    // A zero height would divide by zero below.
    if (frame.x <= 0 || frame.y <= 0) return;
    camera->FollowOffset = _uprightOffset * Share(float(frame.x) / float(frame.y));
}

}  // namespace Pomrel::Gameplay::Camera
