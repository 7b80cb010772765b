#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/render/PngFile.h"

namespace tb::render {
class Camera;
}

namespace Pomrel::Gameplay::Camera {

// Pictures of the board as it is painted, taken on request through a camera of its own that the frame
// loop never draws (it stays disabled): straight above the board, seeing only the layers of the picture
// and its tray (its culling mask), on its background colour at alpha 0, so that the picture stands on
// whatever shows it, as the levels' goal pictures do.
class PictureSnapshot : public tb::Component {
public:
    // Authored.
    struct Settings {
        tb::render::Camera* Camera = nullptr;
        // Pixels a side of a picture.
        int Size = 256;
    };

    explicit PictureSnapshot(const Settings& settings);

    // The board now, Size x Size pixels; needs the world's render system.
    tb::render::PngImage Take() const;
    // Half as wide and high, each pixel the mean of four in linear light (weighted by their cover), so
    // that a small copy keeps smooth edges. A side of odd length drops its last pixel.
    static tb::render::PngImage Halve(const tb::render::PngImage& image);

private:
    tb::WeakRef<tb::render::Camera> _camera;
    int _size;
};

}  // namespace Pomrel::Gameplay::Camera
