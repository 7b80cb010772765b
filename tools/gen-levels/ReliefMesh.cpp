#include "ReliefMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "Triangulation.h"

namespace levelgen {

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

std::vector<ReliefMesh::Stage> Profile(double height, double bevel) {
    if (bevel <= 0) return {{0, 0, 0}, {0, height, 0}, {0, height, kQuarter}};
    // A quarter round from the wall's top to the flat top.
    const double c = std::cos(kQuarter / 2), s = std::sin(kQuarter / 2);
    return {{0, 0, 0},
            {0, height - bevel, 0},
            {bevel * (1 - c), height - bevel * (1 - s), kQuarter / 2},
            {bevel, height, kQuarter}};
}

glm::dvec2 Outwards(glm::dvec2 from, glm::dvec2 to) {
    glm::dvec2 t = glm::normalize(to - from);
    return {t.y, -t.x};  // the right of a loop is outside its region
}

// The corner's direction out of the region, and how much farther than the inset a corner must move
// for the edges beside it to move by the inset.
std::pair<glm::dvec2, double> Bisector(const Loop& loop, size_t i) {
    const size_t n = loop.size();
    glm::dvec2 before = Outwards(loop[(i + n - 1) % n], loop[i]),
               after = Outwards(loop[i], loop[(i + 1) % n]);
    glm::dvec2 sum = before + after;
    if (glm::length(sum) < 1e-9) return {before, 1.0};
    glm::dvec2 direction = glm::normalize(sum);
    return {direction, 1 / std::max(glm::dot(direction, before), 0.5)};
}

std::string Where(glm::dvec2 p) {
    std::ostringstream text;
    text.precision(3);
    text << "(" << p.x << ", " << p.y << ")";
    return text.str();
}

// Whether edge i of the loop turns back, or all but vanishes, once its corners move in by `inset`.
bool Folds(const Loop& loop, size_t i, double inset) {
    size_t j = (i + 1) % loop.size();
    auto [outA, miterA] = Bisector(loop, i);
    auto [outB, miterB] = Bisector(loop, j);
    glm::dvec2 edge = loop[j] - loop[i];
    glm::dvec2 moved = edge - inset * (miterB * outB - miterA * outA);
    return glm::dot(moved, edge) <= 0.05 * glm::dot(edge, edge);
}

// Where the lines through the edges before and after edge i meet, or the edge's middle where they do
// not meet close by.
glm::dvec2 Corner(const Loop& loop, size_t i) {
    const size_t n = loop.size();
    glm::dvec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n], d = loop[(i + 2) % n];
    glm::dvec2 middle = (b + c) / 2.0, u = b - a, v = d - c;
    double cross = u.x * v.y - u.y * v.x;
    if (std::abs(cross) > 1e-12) {
        double t = ((c.x - a.x) * v.y - (c.y - a.y) * v.x) / cross;
        glm::dvec2 meet = a + t * u;
        if (glm::length(meet - middle) <= 2 * DistanceGrid::kSpacing) return meet;
    }
    return middle;
}

// The outline's corners where the lattice has cut them: edges too short to move in by `inset` without
// turning back are folded into the corner they cut off.
void Sharpen(Loop& loop, double inset) {
    for (size_t i = 0; i < loop.size() && loop.size() > 3;) {
        if (!Folds(loop, i, inset)) {
            ++i;
            continue;
        }
        loop[i] = Corner(loop, i);
        loop.erase(loop.begin() + static_cast<long>((i + 1) % loop.size()));
        i = i == 0 ? 0 : i - 1;
    }
}

std::vector<Loop> Outlines(const DistanceGrid& region, double bevel) {
    std::vector<Loop> loops;
    for (const Loop& loop : region.Contours(0)) {
        Loop simplified = Simplify(loop, ReliefMesh::kTolerance);
        if (bevel > 0) Sharpen(simplified, bevel);
        if (simplified.size() >= 3 && std::abs(SignedArea2(simplified)) / 2 >= ReliefMesh::kLeastArea)
            loops.push_back(std::move(simplified));
    }
    return loops;
}

// The holes (clockwise loops) that lie in the outline `outer` and in no smaller outline inside it.
std::vector<size_t> HolesOf(const std::vector<Loop>& loops, size_t outer) {
    std::vector<size_t> holes;
    const double area = SignedArea2(loops[outer]);
    for (size_t h = 0; h < loops.size(); ++h) {
        if (SignedArea2(loops[h]) >= 0 || !Contains(loops[outer], loops[h][0])) continue;
        bool nearer = false;
        for (size_t o = 0; o < loops.size(); ++o) {
            double other = SignedArea2(loops[o]);
            nearer = nearer || (o != outer && other > 0 && other < area && Contains(loops[o], loops[h][0]));
        }
        if (!nearer) holes.push_back(h);
    }
    return holes;
}

}  // namespace

ReliefMesh::ReliefMesh(const std::string& name, const DistanceGrid& region, double height, double bevel) {
    _mesh.Name = name;
    std::vector<Loop> loops = Outlines(region, bevel);
    if (loops.empty()) throw std::runtime_error("segment " + name + " has no area on the board");
    _low = _high = loops[0][0];
    for (const Loop& loop : loops) {
        for (glm::dvec2 p : loop) {
            _low = glm::min(_low, p);
            _high = glm::max(_high, p);
        }
        _area += SignedArea2(loop) / 2;
    }
    try {
        AddWalls(loops, height, bevel);
        AddTop(loops);
    } catch (const std::exception& e) {
        throw std::runtime_error("segment " + name + ": " + e.what());
    }
}

glm::dvec2 ReliefMesh::TextureAt(glm::dvec2 p) const {
    const double margin = static_cast<double>(kMarginTexels) / kTextureSize;
    return margin + (1 - 2 * margin) * (p - _low) / (_high - _low);
}

glm::dvec2 ReliefMesh::BoardPoint(glm::dvec2 uv) const {
    const double margin = static_cast<double>(kMarginTexels) / kTextureSize;
    return _low + (uv - margin) / (1 - 2 * margin) * (_high - _low);
}

uint32_t ReliefMesh::AddVertex(glm::dvec2 p, double y, glm::dvec3 normal) {
    glm::dvec2 local = p - Origin();
    _mesh.Positions.push_back(glm::vec3(glm::dvec3(local.x, y, local.y)));
    _mesh.Normals.push_back(glm::vec3(glm::normalize(normal)));
    _mesh.UVs.push_back(glm::vec2(TextureAt(p)));
    return static_cast<uint32_t>(_mesh.Positions.size() - 1);
}

void ReliefMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
    const auto& p = _mesh.Positions;
    glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
    if (glm::dot(n, facing) < 0) std::swap(b, c);
    _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
}

// Every point of a loop gets one vertex per stage; neighbouring points and stages make the strips of the
// walls and the rounded edge.
void ReliefMesh::AddWalls(const std::vector<Loop>& loops, double height, double bevel) {
    const std::vector<Stage> profile = Profile(height, bevel);
    _stages = profile.size();
    for (const Loop& loop : loops) {
        const uint32_t start = static_cast<uint32_t>(_mesh.Positions.size());
        _loopStart.push_back(start);
        for (size_t i = 0; i < loop.size(); ++i) {
            auto [out, miter] = Bisector(loop, i);
            for (const Stage& stage : profile) {
                glm::dvec2 p = loop[i] - stage.Inset * miter * out;
                AddVertex(
                    p, stage.Height,
                    {out.x * std::cos(stage.Angle), std::sin(stage.Angle), out.y * std::cos(stage.Angle)});
            }
        }
        const uint32_t n = static_cast<uint32_t>(loop.size()), stages = static_cast<uint32_t>(_stages);
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t a = start + i * stages, b = start + ((i + 1) % n) * stages;
            for (uint32_t k = 0; k + 1 < stages; ++k) {
                glm::vec3 facing = _mesh.Normals[a + k] + _mesh.Normals[b + k] + _mesh.Normals[a + k + 1] +
                                   _mesh.Normals[b + k + 1];
                AddTriangle(a + k, b + k, b + k + 1, facing);
                AddTriangle(a + k, b + k + 1, a + k + 1, facing);
            }
        }
    }
}

// The flat top inside the innermost rings, holes and all: each outline with the holes it holds.
void ReliefMesh::AddTop(const std::vector<Loop>& loops) {
    std::vector<Loop> rings;
    for (size_t l = 0; l < loops.size(); ++l) {
        Loop ring;
        for (size_t i = 0; i < loops[l].size(); ++i) {
            glm::vec3 p = _mesh.Positions[Innermost(l, i)];
            ring.push_back(glm::dvec2(p.x, p.z) + Origin());
        }
        rings.push_back(std::move(ring));
    }
    for (size_t l = 0; l < loops.size(); ++l) {
        if (SignedArea2(loops[l]) < 0) continue;
        std::vector<size_t> members = HolesOf(loops, l);
        members.insert(members.begin(), l);
        if (!AddFlat(rings, members))
            throw std::runtime_error(
                "its top near " + Where(loops[l][0]) +
                " does not cut into triangles: widen or round the shape where its edge folds");
    }
}

// Cuts the ring members[0] less the rings of the other members into triangles; false when the
// triangles do not cover it exactly (an edge moved in so far that the ring crosses itself).
bool ReliefMesh::AddFlat(const std::vector<Loop>& rings, const std::vector<size_t>& members) {
    std::vector<uint32_t> vertexOf;
    std::vector<const Loop*> holes;
    double expected = 0;
    for (size_t m : members) {
        for (size_t i = 0; i < rings[m].size(); ++i) vertexOf.push_back(Innermost(m, i));
        if (m != members[0]) holes.push_back(&rings[m]);
        expected += SignedArea2(rings[m]) / 2;
    }
    double covered = 0;
    std::vector<uint32_t> triangles = Triangulate(rings[members[0]], holes);
    for (size_t t = 0; t < triangles.size(); t += 3) {
        uint32_t a = vertexOf[triangles[t]], b = vertexOf[triangles[t + 1]], c = vertexOf[triangles[t + 2]];
        const auto& p = _mesh.Positions;
        covered += std::abs(glm::cross(p[b] - p[a], p[c] - p[a]).y) / 2;
        AddTriangle(a, b, c, {0, 1, 0});
    }
    return std::abs(covered - expected) <= 1e-4 * std::max(1.0, expected);
}

uint32_t ReliefMesh::Innermost(size_t loop, size_t point) const {
    return _loopStart[loop] + static_cast<uint32_t>(point * _stages + _stages - 1);
}

}  // namespace levelgen
