#include "CodeBase/Catalogs/LevelCatalogReader.h"

#include <memory>
#include <vector>

#include "CodeBase/Catalogs/LevelCatalogFile.h"
#include "CodeBase/Catalogs/SegmentSetTemplate.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/GltfModel.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"

namespace Pomrel::Catalogs {
namespace {

// A template that reads the level's model each time it is copied, and lets it go afterwards.
tb::Template LevelTemplate(std::shared_ptr<const LevelCatalogFile::Level> level,
                           std::shared_ptr<const tb::ContentRoot> root) {
    return tb::Template(level->Model.stem().string(), [level, root](tb::GameObject& object) {
        SegmentSetTemplate::Make(*level, tb::GltfModel::Load(level->Model, *root)).Build(object);
    });
}

}  // namespace

LevelCatalog LevelCatalogReader::Load(const std::filesystem::path& catalogFile, const tb::ContentRoot& root) {
    auto shared = std::make_shared<const tb::ContentRoot>(root);
    std::vector<std::shared_ptr<const LevelCatalogFile::Level>> levels;
    for (LevelCatalogFile::Level& level : LevelCatalogFile::Read(catalogFile, root))
        levels.push_back(std::make_shared<const LevelCatalogFile::Level>(std::move(level)));
    // The first level is read through once, and let go: a new player starts there, so a fault in its
    // files stops the game at start-up like one in the catalogue.
    SegmentSetTemplate::Make(*levels.front(), tb::GltfModel::Load(levels.front()->Model, root));
    tb::render::ReadPng(root, levels.front()->GoalIco);
    LevelCatalog catalog;
    for (const auto& level : levels) catalog.Levels.push_back({LevelTemplate(level, shared), {}});
    catalog.ReadGoalIco = [levels, shared](size_t entry) -> std::shared_ptr<const tb::render::Texture> {
        return tb::render::ReadPng(*shared, levels.at(entry)->GoalIco);
    };
    return catalog;
}

}  // namespace Pomrel::Catalogs
