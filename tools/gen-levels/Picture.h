#pragma once

#include <string>
#include <vector>

#include "Shape.h"
#include "engine/core/Math.h"

namespace levelgen {

// One segment of a picture: a slab of low relief standing on the board, its outline a region of the
// board (shape X along the board's x, shape Y along its z, up the picture), its top `Height` above the
// board.
struct Segment {
    std::string Name;
    gensprites::Shape Region;
    glm::dvec4 Color{1};
    double Height = 0.15;
    // Segments of a higher depth lie over lower ones and cut them; of equal depths, later over earlier.
    int Depth = 0;
    // Whether the catalogue gives a spawn point; without one the ball drops over the node's origin.
    bool Spawn = true;
};

// One level: its segments in painting order, the board showing through a `Gap` wide between them, their
// top edges rounded over `Bevel`. `Name` names the level's files (<name>.gltf, .bin, .png).
struct Picture {
    std::string Name;
    std::vector<Segment> Segments;
    double Gap = 0.07;
    double Bevel = 0.04;
    double PaintedPercent = 85;
};

}  // namespace levelgen
