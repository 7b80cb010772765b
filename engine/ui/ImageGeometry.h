#pragma once

#include "engine/core/Mesh.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Rect.h"

namespace tb::ui {

// The triangles of an image: its rectangle with the sprite's texture rectangle across it, cut down to
// the fill amount. Rebuilt only when one of its inputs changes, reusing its storage.
class ImageGeometry {
public:
    struct Shape {
        Rect Area;  // in the object's local space
        Rect Uv;    // texture coordinates across the area
        FillMethod Fill = FillMethod::None;
        float Amount = 1;
        bool operator==(const Shape&) const = default;
    };

    const Mesh& Update(const Shape& shape);

private:
    void Rebuild();
    void AddQuad(glm::vec2 from, glm::vec2 to);
    void AddRadial();
    // Adds a vertex at `unit` (0..1 across the area) and returns its index.
    uint32_t AddVertex(glm::vec2 unit);

    Mesh _mesh;
    Shape _shape;
    bool _built = false;
};

}  // namespace tb::ui
