#pragma once

#include "DistanceGrid.h"
#include "ReliefMesh.h"

namespace levelgen {

// The share of the texture, in percent, that the ball can paint on a segment: the texels of its island
// whose board point lies within a stroke's reach of a place where the ball's centre can be while over the
// segment (inside its outline, and inside the walls less the ball's radius). A texel on the rounded edge
// lies up to `bevel` below the stroke, which shortens the reach a little.
double ReachableCoverage(const ReliefMesh& relief, const DistanceGrid& region, double bevel);

// Where to drop the ball onto a segment: of the places its centre can reach over the segment, the one
// deepest inside the outline (of equals, the one nearest the middle of those places).
glm::dvec2 SpawnPoint(const DistanceGrid& region);

}  // namespace levelgen
