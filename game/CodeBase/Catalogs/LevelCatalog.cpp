/*
 * Wraps the level number round the list to pick an entry and returns a copy of it, reading a goal
 * icon into that copy when the entry has none.
 */
#include "CodeBase/Catalogs/LevelCatalog.h"

#include <cstdint>
#include <stdexcept>

namespace Pomrel::Catalogs {

LevelInfo LevelCatalog::GetInfoByLevel(int level) const {
    if (Levels.empty()) throw std::logic_error("the level catalogue has no levels");
    // In 64 bits, so level - 1 cannot overflow; the second step keeps the remainder off the negatives.
    auto count = static_cast<int64_t>(Levels.size());
    // With 5 levels, level 6 gives 5 % 5 = 0, the first entry, and level 0 gives -1, which the
    // next step makes 4, the last.
    int64_t index = (static_cast<int64_t>(level) - 1) % count;
    if (index < 0) index += count;
    const size_t entry = static_cast<size_t>(index);
    LevelInfo info = Levels[entry];
    if (info.GoalIco || !ReadGoalIco) return info;
    // Levels may have grown since the last call; slots added here hold expired pointers, so their
    // icons are read.
    _goalIcons.resize(Levels.size());
    std::shared_ptr<const tb::render::Texture> icon = _goalIcons[entry].lock();
    if (!icon) {
        icon = ReadGoalIco(entry);
        _goalIcons[entry] = icon;
    }
    info.GoalIco = tb::ui::Sprite(std::move(icon));
    return info;
}

}  // namespace Pomrel::Catalogs
