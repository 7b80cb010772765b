/*
 * Shrinks each icon to a small opaque cell as it is added, and lays the cells out on one image
 * when the sheet is written. Add blends the icon over the backdrop, so the stored cells need no
 * alpha and Write only copies them. The order of the Add calls is the order on the sheet.
 */
#include "ContactSheet.h"

#include <cmath>

#include "GoalIcon.h"
#include "Palette.h"
#include "engine/render/PngFile.h"

namespace levelgen {

void ContactSheet::Add(const std::vector<uint8_t>& icon) {
    const int scale = GoalIcon::kSize / kCell;
    std::vector<uint8_t> cell(static_cast<size_t>(kCell) * kCell * 3);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            glm::dvec4 sum(0);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const uint8_t* p = &icon[(static_cast<size_t>(y * scale + dy) * GoalIcon::kSize + x * scale + dx) * 4];
                    const double a = p[3] / 255.0;
                    // Colours are weighted by alpha so that clear pixels do not tint the mean. Of
                    // four pixels, two opaque white and two clear, the mean is 127.5 with alpha
                    // 0.5; over a backdrop of 100 that gives 177.5, rounded to 178.
                    sum += glm::dvec4(p[0] * a, p[1] * a, p[2] * a, a);
                }
            }
            sum /= scale * scale;
            for (int c = 0; c < 3; ++c) {
                const double back = palette::Backdrop[c] * 255;
                cell[(static_cast<size_t>(y) * kCell + x) * 3 + c] =
                    static_cast<uint8_t>(std::lround(sum[c] + back * (1 - sum.a)));
            }
        }
    }
    _cells.push_back(std::move(cell));
}

void ContactSheet::Write(const std::filesystem::path& file) const {
    // Rounds up: 13 icons need 2 rows. An empty sheet still gets the height of one row, and places
    // left over in the last row show the backdrop.
    const int rows = static_cast<int>((_cells.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = std::max(rows, 1) * kCell;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4);
    for (size_t k = 0; k < sheet.size() / 4; ++k) {
        for (int c = 0; c < 3; ++c) sheet[k * 4 + c] = static_cast<uint8_t>(std::lround(palette::Backdrop[c] * 255));
        sheet[k * 4 + 3] = 255;
    }
    for (size_t n = 0; n < _cells.size(); ++n) {
        const int left = static_cast<int>(n % kColumns) * kCell, top = static_cast<int>(n / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                for (int c = 0; c < 3; ++c)
                    sheet[(static_cast<size_t>(top + y) * width + left + x) * 4 + c] =
                        _cells[n][(static_cast<size_t>(y) * kCell + x) * 3 + c];
            }
        }
    }
    tb::render::WritePng(file, width, height, sheet);
}

}  // namespace levelgen
