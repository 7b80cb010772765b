#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tb {
class ContentRoot;
}

namespace Pomrel::Catalogs {

// The level catalogue as written (content/levels/catalog.json), checked entry by entry:
//   {"Levels": [{"Model": "slab.gltf", "GoalIco": "slab.png", "_paintedPercent": 90,
//                "_paintables": [{"Node": "Slab", "color": [r, g, b, a], "maxPercent": 93.5,
//                                 "extendsIslandOffset": 1, "area": 54, "SpawnPosition": [x, y, z]}]}]}
// File names are relative to the catalogue; extendsIslandOffset (default 1) and SpawnPosition (a
// position in the picture's space) may be left out. Anything missing, of the wrong kind, or a level
// without segments is a ContentError naming the catalogue, the level and the segment.
class LevelCatalogFile {
public:
    struct Segment {
        std::string Node;
        glm::vec4 Color{0};
        float MaxPercent = 0;
        float ExtendsIslandOffset = 1;
        float Area = 0;
        std::optional<glm::vec3> SpawnPosition;
    };
    struct Level {
        std::filesystem::path Model;    // resolved inside the content folder
        std::filesystem::path GoalIco;  // likewise
        float PaintedPercent = 0;
        std::vector<Segment> Paintables;
    };

    static std::vector<Level> Read(const std::filesystem::path& catalogFile, const tb::ContentRoot& root);
};

}  // namespace Pomrel::Catalogs
