/*
 * Builds a solid mesh from a slab's convex outline and measures its top. Make orders the outline
 * so that its fan faces up, lays the top's vertices and triangles, then adds four vertices of its
 * own for each side, because a side's flat normal differs from the top's and its neighbours'.
 * Positions are relative to Origin, so the mesh lands in place only when its node stands there.
 */
#include "SlabMesh.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

// Twice the signed area in (x, z); negative is the winding whose fan faces up in the engine.
double SignedArea2(const std::vector<glm::dvec2>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::dvec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<glm::dvec2> FacingUp(std::vector<glm::dvec2> outline) {
    if (SignedArea2(outline) > 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

// Swaps two corners when the triangle's own normal points against `facing`, so callers may list
// the corners in either direction.
void AddTriangle(tb::Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
    glm::vec3 n = glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
    if (glm::dot(n, facing) < 0) std::swap(b, c);
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
}

uint32_t AddVertex(tb::Mesh& mesh, glm::dvec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.Positions.push_back(glm::vec3(position));
    mesh.Normals.push_back(normal);
    mesh.UVs.push_back(uv);
    return static_cast<uint32_t>(mesh.Positions.size() - 1);
}

struct Box {
    glm::dvec2 Low, High;
};

// An empty outline throws std::out_of_range at at(0), which ends Origin and Make too.
Box BoundsOf(const std::vector<glm::dvec2>& outline) {
    Box box{outline.at(0), outline.at(0)};
    for (glm::dvec2 p : outline) {
        box.Low = glm::min(box.Low, p);
        box.High = glm::max(box.High, p);
    }
    return box;
}

}  // namespace

glm::dvec2 SlabMesh::Origin(const Slab& slab) {
    Box box = BoundsOf(slab.Outline);
    return (box.Low + box.High) / 2.0;
}

tb::Mesh SlabMesh::Make(const Slab& slab) {
    tb::Mesh mesh;
    mesh.Name = slab.Name;
    std::vector<glm::dvec2> outline = FacingUp(slab.Outline);
    glm::dvec2 origin = Origin(slab);
    Box box = BoundsOf(outline);
    // 4 of 512 texels is 0.0078125, so the outline's bounds map to 0.0078125..0.9921875 on both
    // axes, each stretched by itself.
    const double margin = static_cast<double>(kMarginTexels) / kTextureSize;
    auto uvOf = [&](glm::dvec2 p) {
        return glm::vec2(margin + (1 - 2 * margin) * (p - box.Low) / (box.High - box.Low));
    };
    auto at = [&](glm::dvec2 p, double y) { return glm::dvec3(p.x - origin.x, y, p.y - origin.y); };

    const glm::vec3 up(0, 1, 0);
    for (glm::dvec2 p : outline) AddVertex(mesh, at(p, slab.Height), up, uvOf(p));
    // The top's vertices come first in the mesh, so places in the outline serve as indices: four
    // corners give (0, 1, 2) and (0, 2, 3).
    for (uint32_t i = 1; i + 1 < outline.size(); ++i) AddTriangle(mesh, 0, i, i + 1, up);

    glm::dvec2 centre = Centroid(slab);
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::dvec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        glm::dvec2 side = glm::normalize(glm::dvec2(b.y - a.y, a.x - b.x));
        // The perpendicular can point either way; the centroid lies inside a convex outline, so
        // the outward one points away from it.
        if (glm::dot(side, (a + b) / 2.0 - centre) < 0) side = -side;
        glm::vec3 out(static_cast<float>(side.x), 0, static_cast<float>(side.y));
        uint32_t topA = AddVertex(mesh, at(a, slab.Height), out, uvOf(a));
        uint32_t topB = AddVertex(mesh, at(b, slab.Height), out, uvOf(b));
        uint32_t bottomB = AddVertex(mesh, at(b, 0), out, uvOf(b));
        uint32_t bottomA = AddVertex(mesh, at(a, 0), out, uvOf(a));
        AddTriangle(mesh, topA, topB, bottomB, out);
        AddTriangle(mesh, topA, bottomB, bottomA, out);
    }
    return mesh;
}

double SlabMesh::TopArea(const Slab& slab) { return std::abs(SignedArea2(slab.Outline)) / 2; }

glm::dvec2 SlabMesh::Centroid(const Slab& slab) {
    const auto& o = slab.Outline;
    double area2 = SignedArea2(o);
    glm::dvec2 sum(0);
    for (size_t i = 0; i < o.size(); ++i) {
        glm::dvec2 a = o[i], b = o[(i + 1) % o.size()];
        sum += (a + b) * (a.x * b.y - b.x * a.y);
    }
    // The area's sign cancels, so either winding works. The square (0, 0) to (2, 2) has area2 = 8
    // and sum (24, 24), giving (1, 1).
    return sum / (3 * area2);
}

}  // namespace levelgen
