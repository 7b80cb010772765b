#pragma once

#include "engine/core/Mesh.h"

namespace levelgen {

// The percentage of a size x size texture whose texel centres the mesh's texture triangles cover,
// each texel counted once: what drawing the mesh in texture space (the paint pass) rasterises.
// Triangles without area in texture space add nothing, as on the GPU.
double TexelCoverage(const tb::Mesh& mesh, int size);

}  // namespace levelgen
