#include "AssetPacks/InkSystem/Scripts/StrokeFootprint.h"

#include <cmath>
#include <optional>

namespace {

// Bounds of the sphere (centre, radius) of world space in the space `worldToLocal` leads to: the box
// around the ellipsoid it becomes there.
tb::Bounds LocalBox(glm::vec3 centre, float radius, const glm::mat4& worldToLocal) {
    glm::vec3 middle(worldToLocal * glm::vec4(centre, 1));
    glm::mat3 linear(worldToLocal);
    glm::vec3 half;
    for (int axis = 0; axis < 3; ++axis) {
        half[axis] = radius * glm::length(glm::vec3(linear[0][axis], linear[1][axis], linear[2][axis]));
    }
    return {middle - half, middle + half};
}

// The texels whose centres can lie in [low, high] (texel units), with a texel to spare on each side
// for the rounding of the GPU's interpolation.
tb::RectInt TexelsAround(glm::vec2 low, glm::vec2 high) {
    return tb::RectInt::FromCorners(
        static_cast<int>(std::floor(low.x)) - 1, static_cast<int>(std::floor(low.y)) - 1,
        static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1);
}

// Within one triangle, the box (texel units) of the points whose world position is closer than `reach`
// to `centre`; none when no point is. The triangle maps texels to world space affinely, so those
// points form an ellipse: the disc in which the sphere cuts the triangle's plane.
std::optional<std::pair<glm::vec2, glm::vec2>> StrokeBox(const glm::vec3 (&world)[3],
                                                         const glm::vec2 (&texel)[3], glm::vec3 centre,
                                                         float reach) {
    glm::vec2 f1 = texel[1] - texel[0], f2 = texel[2] - texel[0];
    float area = f1.x * f2.y - f1.y * f2.x;
    glm::vec2 low = glm::min(texel[0], glm::min(texel[1], texel[2]));
    glm::vec2 high = glm::max(texel[0], glm::max(texel[1], texel[2]));
    if (area == 0) return std::nullopt;  // no texel centre lies inside it: the GPU draws nothing
    // world(t) = world[0] + A (t - texel[0]), A = [e1 e2] [f1 f2]^-1.
    glm::vec3 e1 = world[1] - world[0], e2 = world[2] - world[0];
    glm::vec3 perU = (e1 * f2.y - e2 * f1.y) / area, perV = (e2 * f1.x - e1 * f2.x) / area;
    // |world(t) - centre|^2 = (s - s*)^T G (s - s*) + d^2 with G = A^T A.
    float g00 = glm::dot(perU, perU), g01 = glm::dot(perU, perV), g11 = glm::dot(perV, perV);
    float det = g00 * g11 - g01 * g01;
    if (!(det > 1e-6f * (g00 + g11) * (g00 + g11)))
        return std::pair{low, high};  // flat in world space: all of it
    glm::vec3 toCentre = centre - world[0];
    glm::vec2 rhs(glm::dot(perU, toCentre), glm::dot(perV, toCentre));
    glm::vec2 nearest((g11 * rhs.x - g01 * rhs.y) / det, (g00 * rhs.y - g01 * rhs.x) / det);
    glm::vec3 offset = world[0] + perU * nearest.x + perV * nearest.y - centre;
    float left = reach * reach - glm::dot(offset, offset);
    if (left <= 0) return std::nullopt;
    glm::vec2 half(std::sqrt(left * g11 / det), std::sqrt(left * g00 / det));
    glm::vec2 at = texel[0] + nearest;
    low = glm::max(low, at - half);
    high = glm::min(high, at + half);
    if (low.x > high.x || low.y > high.y) return std::nullopt;
    return std::pair{low, high};
}

}  // namespace

StrokeFootprint::StrokeFootprint(const tb::Mesh& mesh)
    : _source(&mesh), _version(mesh.Version()), _tree(mesh, 0) {
    _paintMesh.Name = mesh.Name + " (paint)";
    _paintMesh.Positions = mesh.Positions;
    _paintMesh.UVs = mesh.UVs;
    _paintMesh.Indices = _tree.Indices();
}

bool StrokeFootprint::Find(glm::vec3 centre, float radius, const glm::mat4& localToWorld,
                           glm::ivec2 textureSize) {
    _candidates.clear();
    _ranges.clear();
    _texels = {};
    if (!(radius > 0)) return false;  // paint weight falls to zero at the radius
    // A hair wider: the GPU interpolates world positions in floats.
    float reach = radius * 1.001f + 1e-5f;
    _tree.Query(LocalBox(centre, reach, glm::inverse(localToWorld)), _candidates);
    for (uint32_t triangle : _candidates) {
        Corners corners = CornersOf(triangle, localToWorld, textureSize);
        auto box = StrokeBox(corners.World, corners.Texel, centre, reach);
        if (box) Add(triangle, TexelsAround(box->first, box->second));
    }
    _texels = _texels.Intersect({0, 0, textureSize.x, textureSize.y});
    if (_texels.Empty()) _ranges.clear();
    return !_ranges.empty();
}

StrokeFootprint::Corners StrokeFootprint::CornersOf(uint32_t triangle, const glm::mat4& localToWorld,
                                                    glm::ivec2 textureSize) const {
    Corners corners;
    for (int k = 0; k < 3; ++k) {
        uint32_t vertex = _paintMesh.Indices[3 * triangle + k];
        corners.World[k] = glm::vec3(localToWorld * glm::vec4(_paintMesh.Positions[vertex], 1));
        corners.Texel[k] = _paintMesh.UVs.at(vertex) * glm::vec2(textureSize);
    }
    return corners;
}

void StrokeFootprint::Add(uint32_t triangle, tb::RectInt texels) {
    _texels = _texels.Union(texels);
    uint32_t start = 3 * triangle;
    if (!_ranges.empty() && _ranges.back().IndexStart + _ranges.back().IndexCount == start) {
        _ranges.back().IndexCount += 3;
    } else {
        _ranges.push_back({start, 3});
    }
}
