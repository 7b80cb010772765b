#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace levelgen {

// All goal icons on one sheet, in play order, row by row, each at half its size over the game's
// backdrop: to judge at a glance whether every picture reads and none looks like another.
class ContactSheet {
public:
    static constexpr int kColumns = 12;
    static constexpr int kCell = 128;

    // A goal icon (GoalIcon::kSize square, RGBA, straight alpha).
    void Add(const std::vector<uint8_t>& icon);
    void Write(const std::filesystem::path& file) const;

private:
    std::vector<std::vector<uint8_t>> _cells;  // kCell x kCell RGB each
};

}  // namespace levelgen
