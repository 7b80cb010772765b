#pragma once

#include <filesystem>

#include "CodeBase/Catalogs/LevelCatalog.h"

namespace tb {
class ContentRoot;
}

namespace Pomrel::Catalogs {

// Loads the level catalogue (format: LevelCatalogFile) with every level's model and goal icon. Every
// file it opens lies inside the content root and nothing is written. Bad content stops the load with
// one ContentError naming the file and the problem. Needs a graphics device (materials, icons).
class LevelCatalogReader {
public:
    static LevelCatalog Load(const std::filesystem::path& catalogFile, const tb::ContentRoot& root);
};

}  // namespace Pomrel::Catalogs
