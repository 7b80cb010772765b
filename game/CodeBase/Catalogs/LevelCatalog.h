#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CodeBase/Catalogs/LevelInfo.h"

namespace tb::render {
class Texture;
}

namespace Pomrel::Catalogs {

// The levels in play order, read from the content (LevelCatalogReader). A catalogue read from files
// holds no level's files: each entry's template reads its model when it is copied into the scene, and
// its goal icon is read when the entry is asked for (ReadGoalIco), then shared while anything shows it.
class LevelCatalog {
public:
    std::vector<LevelInfo> Levels;
    // Reads the goal icon of the entry at that position, for entries whose GoalIco is empty; may be
    // left empty when every entry has its icon.
    std::function<std::shared_ptr<const tb::render::Texture>(size_t)> ReadGoalIco;

    // The entry at (level - 1) modulo the number of entries, so play starts again from the first entry
    // after the last; a level below 1 lands in range too. An empty catalogue is an error.
    LevelInfo GetInfoByLevel(int level) const;

private:
    // The icons read so far, kept only while something still shows them.
    mutable std::vector<std::weak_ptr<const tb::render::Texture>> _goalIcons;
};

}  // namespace Pomrel::Catalogs
