/*
 * Joins each checked catalogue entry with its loaded model and icon, keeping the file's order.
 */
#include "CodeBase/Catalogs/LevelCatalogReader.h"

#include <memory>

#include "CodeBase/Catalogs/LevelCatalogFile.h"
#include "CodeBase/Catalogs/SegmentSetTemplate.h"
#include "engine/core/GltfModel.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"

namespace Pomrel::Catalogs {

LevelCatalog LevelCatalogReader::Load(const std::filesystem::path& catalogFile, const tb::ContentRoot& root) {
    LevelCatalog catalog;
    // Read runs once, before the first pass, so a mistake in any entry is reported before a model
    // or icon is loaded.
    for (const LevelCatalogFile::Level& level : LevelCatalogFile::Read(catalogFile, root)) {
        tb::GltfModel model = tb::GltfModel::Load(level.Model, root);
        std::shared_ptr<const tb::render::Texture> icon = tb::render::ReadPng(root, level.GoalIco);
        catalog.Levels.push_back({SegmentSetTemplate::Make(level, model), tb::ui::Sprite(std::move(icon))});
    }
    return catalog;
}

}  // namespace Pomrel::Catalogs
