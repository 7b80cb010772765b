/*
 * Turns a shape into a mesh, either a sliced grid or a quad or fan cut to the fill amount. Update
 * compares the shape with the stored one and rebuilds only on a difference. The filled forms work
 * in 0..1 units and leave the mapping to area and texture to AddVertex, while the sliced form
 * writes its vertices directly.
 */
#include "engine/ui/ImageGeometry.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tb::ui {
namespace {

// Where the ray from the centre at `angle` (radians clockwise from straight up) leaves the area,
// measured in the area's own 0..1 units: the corners are at odd multiples of 45 degrees.
glm::vec2 Boundary(float angle) {
    glm::vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the larger component pushes the direction out to the square's edge: at 45
    // degrees (0.71, 0.71) becomes (1, 1), which maps to the top-right corner.
    direction /= glm::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + 0.5f * direction;
}

}  // namespace

const Mesh& ImageGeometry::Update(const Shape& shape) {
    // The flag forces the first build, since a default shape would equal the stored one.
    if (!_built || !(shape == _shape)) {
        _shape = shape;
        Rebuild();
        _built = true;
    }
    return _mesh;
}

void ImageGeometry::Rebuild() {
    _mesh.Positions.clear();
    _mesh.UVs.clear();
    _mesh.Indices.clear();
    if (_shape.Sliced)
        AddSliced();
    else
        AddFilled();
    _mesh.MarkChanged();
}

void ImageGeometry::AddFilled() {
    float amount = glm::clamp(_shape.Amount, 0.0f, 1.0f);
    if (_shape.Fill == FillMethod::None || amount >= 1) {
        AddQuad(glm::vec2(0), glm::vec2(1));
    } else if (amount > 0) {
        // An amount of 0 never gets here and leaves the mesh empty; a full one became a plain
        // quad, so the fan stays short of a whole turn.
        switch (_shape.Fill) {
            case FillMethod::Horizontal:
                AddQuad(glm::vec2(0), {amount, 1});
                break;
            case FillMethod::Vertical:
                AddQuad(glm::vec2(0), {1, amount});
                break;
            case FillMethod::VerticalFromTop:
                AddQuad({0, 1 - amount}, glm::vec2(1));
                break;
            case FillMethod::Radial360:
                AddRadial();
                break;
            case FillMethod::None:
                break;
        }
    }
}

void ImageGeometry::AddSliced() {
    const Rect& area = _shape.Area;
    const Rect& uv = _shape.Uv;
    glm::vec2 low(_shape.Border.x, _shape.Border.y), high(_shape.Border.z, _shape.Border.w);
    // Borders that do not fit side by side shrink together, keeping their proportion.
    glm::vec2 room = area.Size / glm::max(low + high, glm::vec2(1e-6f));
    // Worked out per axis: borders of 20 and 40 in a width of 30 give 0.5, so they become 10 and
    // 20 and the middle column has no width. The texture borders stay whole, so the corners are
    // squeezed, not cropped.
    glm::vec2 fit = glm::min(glm::vec2(1), room);
    low *= fit;
    high *= fit;
    const glm::vec2 at[4] = {area.Min, area.Min + low, area.Max() - high, area.Max()};
    const glm::vec2 tex[4] = {uv.Min, uv.Min + glm::vec2(_shape.UvBorder.x, _shape.UvBorder.y),
                              uv.Max() - glm::vec2(_shape.UvBorder.z, _shape.UvBorder.w), uv.Max()};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            _mesh.Positions.emplace_back(at[column].x, at[row].y, 0.0f);
            _mesh.UVs.emplace_back(tex[column].x, tex[row].y);
        }
    }
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            // Rows hold four vertices, so first + 4 is the one directly above; both triangles wind
            // clockwise, as in AddQuad.
            uint32_t first = row * 4 + column;
            _mesh.Indices.insert(_mesh.Indices.end(),
                                 {first, first + 4, first + 5, first, first + 5, first + 1});
        }
    }
}

void ImageGeometry::AddQuad(glm::vec2 from, glm::vec2 to) {
    uint32_t first = AddVertex(from);
    AddVertex({from.x, to.y});
    AddVertex(to);
    AddVertex({to.x, from.y});
    _mesh.Indices.insert(_mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ImageGeometry::AddRadial() {
    float end = glm::clamp(_shape.Amount, 0.0f, 1.0f) * glm::two_pi<float>();
    uint32_t centre = AddVertex(glm::vec2(0.5f));
    uint32_t previous = AddVertex(Boundary(0));
    // The fan passes through every corner it sweeps, so its edges follow the rectangle.
    for (int corner = 0; corner < 4; ++corner) {
        float angle = (2.0f * corner + 1.0f) * glm::quarter_pi<float>();
        // At amount 0.5 the end is 180 degrees: the corners at 45 and 135 are added, 225 stops the
        // loop. A corner exactly at the end is left to the last vertex, which avoids an empty
        // triangle.
        if (angle >= end) break;
        uint32_t next = AddVertex(Boundary(angle));
        _mesh.Indices.insert(_mesh.Indices.end(), {centre, previous, next});
        previous = next;
    }
    uint32_t last = AddVertex(Boundary(end));
    _mesh.Indices.insert(_mesh.Indices.end(), {centre, previous, last});
}

uint32_t ImageGeometry::AddVertex(glm::vec2 unit) {
    // Position and texture coordinate come from the same unit point, so a partial fill cuts the
    // sprite instead of squeezing it.
    _mesh.Positions.emplace_back(_shape.Area.Min + unit * _shape.Area.Size, 0.0f);
    _mesh.UVs.push_back(_shape.Uv.Min + unit * _shape.Uv.Size);
    return static_cast<uint32_t>(_mesh.Positions.size() - 1);
}

}  // namespace tb::ui
