#pragma once

#include <string>
#include <vector>

#include "Slab.h"

namespace levelgen {

// One level: its segments in painting order. `Name` names the level's files (<name>.gltf, .bin, .png).
struct Picture {
    std::string Name;
    std::vector<Slab> Slabs;
    double PaintedPercent = 85;
};

}  // namespace levelgen
