#pragma once

#include <optional>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::camera {

class CameraSource;

// Sits on the object of the render camera that the player looks through. In each late update, after
// every component's LateUpdate, the CameraSystem has it put that object at the pose of the live
// source (the standalone CameraSource of highest priority; the most recently enabled of equals) with
// the source's lens, plus the offset of the active impulses. Changing sources is a cut; blends are a
// rig's work. With no source to show it holds the last pose it showed, or the camera's own.
class CameraBrain : public Component {
public:
    // The source shown at the last late update, or null.
    CameraSource* ActiveSource() const { return _active.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraSystem;

    void Show(CameraSource* source, glm::vec3 shake);
    CameraState OwnState() const;

    WeakRef<CameraSource> _active;
    std::optional<CameraState> _shown;  // without the shake
};

}  // namespace tb::camera
