#pragma once

#include "engine/core/Mesh.h"

namespace Pomrel::Infrastructure {

class MeshExtensions {
public:
    // Sum of the mesh's triangle areas; 0 for a mesh without triangles.
    static float CalculateSurfaceArea(const tb::Mesh& mesh);
};

}  // namespace Pomrel::Infrastructure
