#include "CodeBase/Infrastructure/Utils/MeshExtensions.h"

namespace Pomrel::Infrastructure {

float MeshExtensions::CalculateSurfaceArea(const tb::Mesh& mesh) {
    // Each cross product in single precision, the sum in double so that many small triangles do not
    // lose their share.
    double doubledArea = 0;
    const auto& positions = mesh.Positions;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec3 p0 = positions.at(mesh.Indices[i]);
        glm::vec3 p1 = positions.at(mesh.Indices[i + 1]);
        glm::vec3 p2 = positions.at(mesh.Indices[i + 2]);
        doubledArea += glm::length(glm::cross(p1 - p0, p2 - p0));
    }
    return static_cast<float>(doubledArea * 0.5);
}

}  // namespace Pomrel::Infrastructure
