#pragma once

#include <optional>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace tb::camera {

// Something a camera brain can show: a pose and a lens. While enabled it is listed with the world's
// CameraSystem, which advances it once per frame in late update; the brains show the standalone
// source of highest priority.
class CameraSource : public Component {
public:
    int Priority = 10;

    // What it shows after its last advance; empty while it has nothing to show.
    virtual std::optional<CameraState> State() const = 0;
    // False for a camera that a rig drives: brains show it only through the rig.
    virtual bool Standalone() const { return true; }

    // Moves it on to `frame`; later calls for the same frame do nothing, so a rig can advance its
    // cameras before it reads them, whatever order the sources are listed in.
    void Advance(float deltaTime, int frame);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Step(float deltaTime, int frame) = 0;

private:
    int _advancedFrame = -1;
};

}  // namespace tb::camera
