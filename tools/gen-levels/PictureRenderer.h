#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace tb {
class World;
}

namespace levelgen {

// Draws meshes with the engine on a headless GPU, lit as the game scene lights its picture, with the
// standard look ("lit") in one colour each.
class PictureRenderer {
public:
    struct Part {
        std::shared_ptr<tb::Mesh> Mesh;
        glm::vec3 Position{0};
        glm::vec4 Color{1};  // sRGB
    };
    struct View {
        glm::vec3 Position{0};
        glm::vec3 Target{0};
        glm::vec3 Up{0, 1, 0};
        float FieldOfView = 60;
        glm::vec4 Background{0};  // sRGB; a clear alpha leaves the background transparent
    };

    explicit PictureRenderer(glm::ivec2 frameSize);
    ~PictureRenderer();

    // The frame's pixels, RGBA, top row first, sRGB-encoded.
    std::vector<uint8_t> Render(const std::vector<Part>& parts, const View& view);

private:
    std::unique_ptr<tb::World> _world;
};

}  // namespace levelgen
