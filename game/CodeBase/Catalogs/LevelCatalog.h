#pragma once

#include <vector>

#include "CodeBase/Catalogs/LevelInfo.h"

namespace Pomrel::Catalogs {

// The levels in play order, read from the content (LevelCatalogReader).
class LevelCatalog {
public:
    std::vector<LevelInfo> Levels;

    // The entry at (level - 1) modulo the number of entries, so play starts again from the first entry
    // after the last; a level below 1 lands in range too. An empty catalogue is an error.
    const LevelInfo& GetInfoByLevel(int level) const;
};

}  // namespace Pomrel::Catalogs
