#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace tb::camera::test {

// A world stepped at 1/60 s with a main camera that carries the brain.
struct CameraTest : testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    // A camera placed at `position`, looking along +Z, with the given field of view.
    VirtualCamera& MakeCamera(const std::string& name, glm::vec3 position, float fieldOfView = 60,
                              Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.Lens.FieldOfView = fieldOfView;
        return camera;
    }

    glm::vec3 Shown() const { return main.GetTransform().Position(); }

    World world;
    app::HeadlessRunner runner{world, kFrame};
    Scene& scene = world.GetScene();
    GameObject& main = scene.CreateObject("Main Camera");
    render::Camera& lens = main.AddComponent<render::Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();
};

}  // namespace tb::camera::test
