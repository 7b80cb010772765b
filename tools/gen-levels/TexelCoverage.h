#pragma once

#include <vector>

#include "engine/core/Mesh.h"

namespace levelgen {

// The texels of a size x size texture (row by row from v = 0) whose centres the mesh's texture triangles
// cover: what drawing the mesh in texture space (the paint pass) rasterises. Triangles without area in
// texture space add nothing, as on the GPU.
std::vector<bool> CoveredTexels(const tb::Mesh& mesh, int size);
// The covered texels' share of the texture, in percent, each counted once.
double TexelCoverage(const tb::Mesh& mesh, int size);

}  // namespace levelgen
