/*
 * Computes the picture's bands and builds a flat mesh for each. Neighbouring segments take their
 * common edge from the same Divide line and sample it at the same x positions, so their meshes
 * meet without gaps.
 */
#include "Scene/BoardPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Pomrel::Scene {
namespace {

constexpr int kColumns = 60;

}  // namespace

float BoardPicture::Divide(int line, float x) {
    // Two gentle waves, out of step with each other so the middle band swells and narrows.
    return line == 1 ? -1.5f + 0.45f * std::sin(1.2f * x + 0.4f) : 1.5f + 0.5f * std::sin(0.9f * x + 2.3f);
}

float BoardPicture::LowerEdge(int segment, float x) { return segment == 0 ? -HalfDepth : Divide(segment, x); }

float BoardPicture::UpperEdge(int segment, float x) {
    return segment == SegmentCount - 1 ? HalfDepth : Divide(segment + 1, x);
}

// For segment 0 the edges at x = 0 are -4.5 and about -1.32, which puts the ball at z of about
// -2.91.
glm::vec3 BoardPicture::SpawnPoint(int segment) {
    return {0, 0, (LowerEdge(segment, 0) + UpperEdge(segment, 0)) * 0.5f};
}

std::shared_ptr<tb::Mesh> BoardPicture::SegmentMesh(int segment) {
    if (segment < 0 || segment >= SegmentCount) throw std::out_of_range("no segment " + std::to_string(segment));
    auto mesh = std::make_shared<tb::Mesh>();
    mesh->Name = "Segment" + std::to_string(segment);
    // Starts inverted so that the first vertex sets both limits.
    float low = HalfDepth, high = -HalfDepth;
    for (int i = 0; i <= kColumns; ++i) {
        float x = -HalfWidth + 2 * HalfWidth * static_cast<float>(i) / kColumns;
        for (float z : {LowerEdge(segment, x), UpperEdge(segment, x)}) {
            mesh->Positions.push_back({x, 0, z});
            mesh->Normals.push_back({0, 1, 0});
            low = std::min(low, z);
            high = std::max(high, z);
        }
    }
    // Needs a second pass, since low and high are known only after every column has been visited.
    for (const glm::vec3& p : mesh->Positions) {
        mesh->UVs.push_back({(p.x + HalfWidth) / (2 * HalfWidth), (p.z - low) / (high - low)});
    }
    for (uint32_t i = 0; i < kColumns; ++i) {
        // Column 0 gives triangles 0, 1, 3 and 0, 3, 2, wound so that (b - a) x (c - a) points up
        // like the normals.
        uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;  // lower and upper corners of one column
        mesh->Indices.insert(mesh->Indices.end(), {a, b, c, a, c, d});
    }
    return mesh;
}

float BoardPicture::TextureCoverage(const tb::Mesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec2 a = mesh.UVs[mesh.Indices[i]], b = mesh.UVs[mesh.Indices[i + 1]], c = mesh.UVs[mesh.Indices[i + 2]];
        glm::vec2 u = b - a, v = c - a;
        area += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return area;
}

}  // namespace Pomrel::Scene
