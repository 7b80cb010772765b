#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace tb::render {
struct PngImage;
class Texture;
}  // namespace tb::render

namespace Pomrel::Game {

// The player's own paintings: one small PNG per finished level ("painting-<level>.png") in the data
// folder, beside the current world's progress store, each written atomically as the store is. A painting that is not there gives nothing;
// one that cannot be read gives nothing and one warning, and whoever shows it falls back to the level's
// goal picture.
class PaintingStore {
public:
    // Larger files and pictures are not ones the game wrote.
    static constexpr size_t MaxFileSize = size_t{1} << 20;
    static constexpr int MaxSide = 1024;

    std::filesystem::path FileOf(int32_t level) const;
    // Keeps the painting of `level` in place of any older one. False, with one warning, when it cannot
    // be written; the old file is left whole then.
    bool Save(int32_t level, const tb::render::PngImage& painting);
    // The painting of `level` as a new texture (needs a graphics device); null when there is none or it
    // cannot be read.
    std::shared_ptr<const tb::render::Texture> Load(int32_t level);

private:
    // Once per level and run: a gallery opened again does not repeat it.
    void WarnOnce(int32_t level, const std::string& problem);

    std::set<int32_t> _warned;
};

}  // namespace Pomrel::Game
