#pragma once

#include <filesystem>

#include "CodeBase/Catalogs/LevelCatalog.h"

namespace tb {
class ContentRoot;
}

namespace Pomrel::Catalogs {

// Loads the level catalogue (format: LevelCatalogFile). The catalogue is read and checked whole (every
// level's files must be there) and the first level's files are read through once; any other level's
// model is read when its template is copied into the scene (the level starts), its goal icon when the
// catalogue is asked for it (the goal popup, the gallery). Every file it opens lies inside the content
// root and nothing is written. Bad content is one ContentError naming the file and the problem: from
// here for the catalogue and the first level, from the copy or the icon's reading for another level's
// own files. Needs a graphics device (materials, icons).
class LevelCatalogReader {
public:
    static LevelCatalog Load(const std::filesystem::path& catalogFile, const tb::ContentRoot& root);
};

}  // namespace Pomrel::Catalogs
