/*
 * Generates simple meshes centred on the origin, with a normal and texture coordinates for every
 * vertex. Plane and Sphere lay out a grid of vertices and index it through a small lambda,
 * PlaneWithHole joins two rings of corners, and Box appends six quads through AddQuad. All wind
 * their triangles alike: the cross product of the first edge and the second points the way the
 * normal does, so a change of vertex order must keep that.
 */
#include "engine/core/MeshShapes.h"

#include <cmath>

namespace tb {
namespace {

constexpr float kPi = 3.14159265358979f;

// Here right and up are half extents: corner (0, 0) lands on centre - right - up and (1, 1) on
// centre + right + up. They must not be zero or parallel, or the normal has no direction.
void AddQuad(Mesh& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
    auto first = static_cast<uint32_t>(mesh.Positions.size());
    glm::vec3 normal = glm::normalize(glm::cross(up, right));
    const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (glm::vec2 c : corners) {
        mesh.Positions.push_back(centre + right * (c.x - 0.5f) * 2.0f + up * (c.y - 0.5f) * 2.0f);
        mesh.Normals.push_back(normal);
        mesh.UVs.push_back(c);
    }
    mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

std::shared_ptr<Mesh> MeshShapes::Plane(float size, int cells, glm::vec2 uvMin, glm::vec2 uvMax) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Plane";
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            glm::vec2 t(static_cast<float>(i) / cells, static_cast<float>(j) / cells);
            mesh->Positions.push_back({(t.x - 0.5f) * size, 0, (t.y - 0.5f) * size});
            mesh->Normals.push_back({0, 1, 0});
            mesh->UVs.push_back(uvMin + (uvMax - uvMin) * t);
        }
    }
    // A row holds cells + 1 vertices, one more than its cells: with 2 cells, at(1, 2) is 2 * 3 + 1
    // = 7 of 0..8.
    auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshShapes::PlaneWithHole(float size, glm::vec2 holeHalfSize, glm::vec2 uvMin,
                                               glm::vec2 uvMax) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "PlaneWithHole";
    glm::vec2 hole = glm::clamp(holeHalfSize, glm::vec2(0), glm::vec2(size / 2));
    // Outer corners 0..3 and inner ones 4..7, each ring in the same turn, as the plane's texture runs.
    const glm::vec2 turn[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (glm::vec2 reach : {glm::vec2(size / 2), hole}) {
        for (glm::vec2 corner : turn) {
            glm::vec2 p = corner * reach;
            mesh->Positions.push_back({p.x, 0, p.y});
            mesh->Normals.push_back({0, 1, 0});
            // Texture coordinates follow the position, so the hole cuts the texture instead of
            // squeezing it: with size 10, an inner corner at x = 2 lies at 2 / 10 + 0.5 = 0.7 of
            // the range.
            mesh->UVs.push_back(uvMin + (uvMax - uvMin) * (p / size + 0.5f));
        }
    }
    // Each side of the hole as a quad between the two rings, wound as the plane's cells are.
    for (uint32_t k = 0; k < 4; ++k) {
        // The modulo closes the ring: side 3 joins outer corners 3 and 0 to inner corners 7 and 4.
        uint32_t outer = k, nextOuter = (k + 1) % 4, inner = 4 + k, nextInner = 4 + (k + 1) % 4;
        mesh->Indices.insert(mesh->Indices.end(), {outer, nextOuter, nextInner, outer, nextInner, inner});
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshShapes::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        float latitude = kPi * (static_cast<float>(r) / rings - 0.5f);
        // The last vertex of a ring repeats the place of the first but has u = 1 instead of 0;
        // sharing them would run the texture backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            float longitude = 2 * kPi * static_cast<float>(s) / segments;
            glm::vec3 n(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                        std::cos(latitude) * std::sin(longitude));
            mesh->Positions.push_back(n * radius);
            mesh->Normals.push_back(n);
            mesh->UVs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    auto at = [segments](int s, int r) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    // The first and last rings give one triangle per segment and the others two: 8 segments and 4
    // rings make 8 * (2 * 4 - 2) = 48.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The triangle that would collapse into a pole is left out.
            if (r != rings - 1) mesh->Indices.insert(mesh->Indices.end(), {at(s, r), at(s, r + 1), at(s + 1, r + 1)});
            if (r != 0) mesh->Indices.insert(mesh->Indices.end(), {at(s, r), at(s + 1, r + 1), at(s + 1, r)});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshShapes::Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Box";
    glm::vec3 h = size * 0.5f;
    glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Faces share no vertices, 24 in all, so that each keeps its flat normal. The signs of right
    // make up x right point outwards: for the top, z x x = y.
    AddQuad(*mesh, y, x, z);    // top
    AddQuad(*mesh, -y, -x, z);  // bottom
    AddQuad(*mesh, -z, x, y);   // front (-Z)
    AddQuad(*mesh, z, -x, y);   // back
    AddQuad(*mesh, x, z, y);    // right
    AddQuad(*mesh, -x, -z, y);  // left
    return mesh;
}

}  // namespace tb
