#include "Scene/TrayMesh.h"

#include <cmath>
#include <vector>

#include "engine/core/Mesh.h"

namespace Pomrel::Scene {
namespace {

constexpr float kTrayPi = 3.14159265358979f;
constexpr int kTrayCornerSteps = 10;
constexpr int kTrayRoundingSteps = 5;

// A point of the outline seen from above and the way out of it there.
struct TrayEdge {
    glm::vec2 Point;
    glm::vec2 Out;
};

// The rounded rectangle's outline, corner by corner, drawn `inset` inside it.
std::vector<TrayEdge> TrayOutline(const TrayMesh::Shape& shape, float inset) {
    std::vector<TrayEdge> outline;
    glm::vec2 inner = shape.HalfSize - shape.Corner;
    const glm::vec2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= kTrayCornerSteps; ++s) {
            float angle = (c + float(s) / kTrayCornerSteps) * kTrayPi / 2;
            glm::vec2 out(std::cos(angle), std::sin(angle));
            outline.push_back({corners[c] * inner + out * (shape.Corner - inset), out});
        }
    }
    return outline;
}

class TrayBuilder {
public:
    explicit TrayBuilder(const TrayMesh::Shape& shape) : _shape(shape) {}

    // A ring of the outline at `height`, `inset` inside, with normals tilted out by `tilt` from up.
    uint32_t Ring(float inset, float height, float tilt) {
        auto first = static_cast<uint32_t>(_mesh->Positions.size());
        for (const TrayEdge& edge : TrayOutline(_shape, inset)) {
            Add({edge.Point.x, height, edge.Point.y}, glm::vec3(edge.Out.x * std::sin(tilt), std::cos(tilt),
                                                                 edge.Out.y * std::sin(tilt)));
        }
        return first;
    }

    // Quads between two rings of the same count, facing away from the tray's middle.
    void Band(uint32_t upper, uint32_t lower, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t j = (i + 1) % count;
            Triangle(upper + i, lower + i, lower + j);
            Triangle(upper + i, lower + j, upper + j);
        }
    }

    // The flat top: a fan from the middle over the first ring.
    void Top(uint32_t ring, uint32_t count) {
        uint32_t middle = Add({0, 0, 0}, {0, 1, 0});
        for (uint32_t i = 0; i < count; ++i) Triangle(middle, ring + i, ring + (i + 1) % count);
    }

    std::shared_ptr<tb::Mesh> Finish() {
        _mesh->Name = "Tray";
        return _mesh;
    }

private:
    uint32_t Add(glm::vec3 position, glm::vec3 normal) {
        _mesh->Positions.push_back(position);
        _mesh->Normals.push_back(glm::normalize(normal));
        _mesh->UVs.push_back({position.x / (2 * _shape.HalfSize.x) + 0.5f, position.z / (2 * _shape.HalfSize.y) + 0.5f});
        return static_cast<uint32_t>(_mesh->Positions.size() - 1);
    }

    // Front faces wind clockwise seen from outside: the order is chosen from the vertices' normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = _mesh->Positions;
        glm::vec3 outward = _mesh->Normals[a] + _mesh->Normals[b] + _mesh->Normals[c];
        if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0) std::swap(b, c);
        _mesh->Indices.insert(_mesh->Indices.end(), {a, b, c});
    }

    TrayMesh::Shape _shape;
    std::shared_ptr<tb::Mesh> _mesh = std::make_shared<tb::Mesh>();
};

}  // namespace

std::shared_ptr<tb::Mesh> TrayMesh::Build(const Shape& shape) {
    TrayBuilder builder(shape);
    const auto count = static_cast<uint32_t>(4 * (kTrayCornerSteps + 1));
    const float r = shape.Rounding;
    uint32_t previous = builder.Ring(r, 0, 0);
    builder.Top(previous, count);
    for (int s = 1; s <= kTrayRoundingSteps; ++s) {
        float tilt = float(s) / kTrayRoundingSteps * kTrayPi / 2;
        uint32_t ring = builder.Ring(r * (1 - std::sin(tilt)), -r * (1 - std::cos(tilt)), tilt);
        builder.Band(previous, ring, count);
        previous = ring;
    }
    builder.Band(previous, builder.Ring(0, -shape.Depth, kTrayPi / 2), count);
    return builder.Finish();
}

}  // namespace Pomrel::Scene
