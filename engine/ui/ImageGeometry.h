#pragma once

#include "engine/core/Mesh.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Rect.h"

namespace tb::ui {

// The triangles of an image: its rectangle with the sprite's texture rectangle across it, cut down to
// the fill amount, or sliced in nine by the sprite's border. Rebuilt only when one of its inputs
// changes, reusing its storage.
class ImageGeometry {
public:
    struct Shape {
        Rect Area;  // in the object's local space
        Rect Uv;    // texture coordinates across the area
        FillMethod Fill = FillMethod::None;
        float Amount = 1;
        // Sliced: a 4 x 4 grid of vertices, the border (left, bottom, right, top) in local units and
        // in texture coordinates in from the edges of Uv. The fill does not apply.
        bool Sliced = false;
        glm::vec4 Border{0};
        glm::vec4 UvBorder{0};
        bool operator==(const Shape&) const = default;
    };

    const Mesh& Update(const Shape& shape);

private:
    void Rebuild();
    void AddFilled();
    void AddSliced();
    void AddQuad(glm::vec2 from, glm::vec2 to);
    void AddRadial();
    // Adds a vertex at `unit` (0..1 across the area) and returns its index.
    uint32_t AddVertex(glm::vec2 unit);

    Mesh _mesh;
    Shape _shape;
    bool _built = false;
};

}  // namespace tb::ui
