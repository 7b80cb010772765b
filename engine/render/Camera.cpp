/*
 * Turns the camera's transform and lens fields into view and projection matrices, and uses them to
 * map between world space and screen pixels. The two screen conversions build the same
 * projection-times-view product: one inverts it to go from pixel to ray, the other applies it and
 * divides by w. Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace tb::render {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is left out, so scaling the camera's object does not stretch the view.
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // View space is left-handed (+Z ahead), as GL's clip space is, so no axis is flipped.
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    glm::mat4 clipToWorld = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    // On an 800 x 600 screen the pixel (400, 300) becomes (0, 0), the centre, and (0, 0) becomes
    // (-1, -1), the lower left corner.
    glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    auto unproject = [&](float depth) {
        glm::vec4 p = clipToWorld * glm::vec4(ndc, depth, 1);
        return glm::vec3(p) / p.w;
    };
    glm::vec3 nearPoint = unproject(-1), farPoint = unproject(1);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix() * glm::vec4(world, 1);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip depth is not linear in distance, so z comes from view space; it is negative for a point
    // behind the camera.
    glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1));
    return {(ndc + 1.0f) * 0.5f * screenSize, view.z};
}

}  // namespace tb::render
