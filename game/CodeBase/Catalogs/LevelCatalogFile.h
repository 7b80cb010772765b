#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentLimit.h"
#include "engine/core/Math.h"

namespace tb {
class ContentRoot;
}

namespace Pomrel::Catalogs {

// The level catalogue as written (content/levels/catalog.json), checked entry by entry:
//   {"Levels": [{"Model": "slab.gltf", "GoalIco": "slab.png", "_paintedPercent": 90,
//                "_paintables": [{"Node": "Slab", "color": [r, g, b, a], "maxPercent": 93.5,
//                                 "extendsIslandOffset": 1, "area": 54, "SpawnPosition": [x, y, z]}]}]}
// File names are relative to the catalogue and must lie inside the content folder; the first level's
// files are opened and checked here, the others' only when they are read (a level is read when it is
// played), so that the catalogue's length costs little. extendsIslandOffset (default 1) and SpawnPosition (a
// position in the picture's space) may be left out. Every number must lie in its range: the percentages
// above 0 and at most 100, the island offset from 0 to 16 texels (what the extension reaches), the area
// above 0, and every one finite as the float it becomes. Anything missing, of the wrong kind or out of
// its range, or a level without segments, is a ContentError naming the catalogue, the level, the segment
// and the member.
class LevelCatalogFile {
public:
    // A hundred levels take a quarter of a megabyte.
    static constexpr tb::ContentLimit Limit{"a level catalogue", uint64_t{8} << 20};

    struct Segment {
        std::string Node;
        glm::vec4 Color{0};
        float MaxPercent = 0;
        float ExtendsIslandOffset = 1;
        float Area = 0;
        std::optional<glm::vec3> SpawnPosition;
    };
    struct Level {
        std::filesystem::path Model;    // inside the content folder (for the first level, checked to be a file)
        std::filesystem::path GoalIco;  // likewise
        float PaintedPercent = 0;
        std::vector<Segment> Paintables;
    };

    static std::vector<Level> Read(const std::filesystem::path& catalogFile, const tb::ContentRoot& root);
};

}  // namespace Pomrel::Catalogs
