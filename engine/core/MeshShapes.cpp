#include "engine/core/MeshShapes.h"

namespace tb {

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
    auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return mesh;
}

}  // namespace tb
