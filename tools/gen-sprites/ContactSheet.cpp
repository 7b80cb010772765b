/*
 * Lays sprites out in a grid and puts a mock-up of a popup below it. Each cell shows a sprite at
 * full size on a tile, then two reduced, tinted copies in the strip underneath. The mock-up finds
 * its sprites by name and stretches some with NineSliced, which copies borders texel for texel and
 * repeats or skips texels between them.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Shapes.h"
#include "Style.h"

namespace gensprites {
namespace {

constexpr Rgba kBackdrop = Hex(0xFDE5DA);
constexpr Rgba kLilac = Hex(0xC9B6EE);
constexpr Rgba kCoral = Hex(0xF28B82);
constexpr Rgba kGreen = Hex(0x8FD6A8);
constexpr Rgba kYellow = Hex(0xFFD166);
constexpr Rgba kTileGrey = Hex(0x8C88AC);  // shows white shapes and slate outlines alike
constexpr int kTile = 272;
// Holds the gap of 4 and the 76-texel dot under a tile, with 4 to spare.
constexpr int kStrip = 84;
constexpr int kColumns = 6;

// Maps texel `i` of `size` stretched to `target` through borders `low` and `high`.
int SliceSource(int i, int target, int size, int low, int high) {
    if (i < low) return i;
    // Counts back from the far end, so the high border is copied one to one.
    if (i >= target - high) return size - (target - i);
    int middle = size - low - high, stretched = target - low - high;
    // With size 10, borders of 3 and a target of 20, the middle 4 texels cover 14: i = 10 gives 3
    // + 7 * 4 / 14 = 5. The min keeps the result out of the high border, the max avoids dividing
    // by zero.
    return low + std::min(middle - 1, (i - low) * middle / std::max(1, stretched));
}

// The result refers into `sprites`, so the list must outlive it. The first match wins.
const Sprite& Find(const std::vector<Sprite>& sprites, const std::string& name) {
    for (const Sprite& sprite : sprites)
        if (sprite.Name == name) return sprite;
    throw std::runtime_error("no sprite named " + name);
}

void DrawCentred(Canvas& sheet, const Canvas& image, int x, int y, int width, int height, Rgba tint = kWhite) {
    sheet.Draw(image, x + (width - image.Width()) / 2, y + (height - image.Height()) / 2, tint);
}

void DrawTile(Canvas& sheet, const Sprite& sprite, int x, int y) {
    // The sprite is drawn on a canvas of its own, which cuts a larger one off at the tile instead
    // of letting it run into the neighbours.
    Canvas tile(kTile, kTile);
    tile.Fill(RoundedBox({0, 0}, {kTile, kTile}, 16), Solid(kTileGrey));
    DrawCentred(tile, sprite.Image, 0, 0, kTile, kTile);
    sheet.Draw(tile, x, y);
    // Rounds up so the longer side ends at 64 or less and fits the dot: 160 gives factor 3 and 53
    // texels, 256 gives 4 and 64. Sprites up to 64 keep their size.
    int factor = std::max(1, (std::max(sprite.Image.Width(), sprite.Image.Height()) + 63) / 64);
    Canvas small = sprite.Image.Reduced(factor);
    Canvas dot(76, 76);
    dot.Fill(Circle({38, 38}, 37), Solid(kCoral));
    sheet.Draw(dot, x, y + kTile + 4);
    DrawCentred(sheet, small, x, y + kTile + 4, 76, 76);
    DrawCentred(sheet, small, x + 90, y + kTile + 4, 76, 76, kSlate);
}

// A settings popup as the game might lay it out, to judge the sprites together.
void DrawMockup(Canvas& sheet, const std::vector<Sprite>& sprites, int x, int y) {
    // Later draws cover earlier ones, so the panel comes first. A name missing from the list makes
    // Find throw, and no sheet is returned.
    sheet.Draw(NineSliced(Find(sprites, "panel"), 560, 640), x, y, kWhite);
    sheet.Draw(NineSliced(Find(sprites, "panel-flat"), 460, 120), x + 50, y + 40, kLilac);
    const char* icons[] = {"sound-on", "music-off", "vibration-on"};
    for (int i = 0; i < 3; ++i) {
        sheet.Draw(Find(sprites, "button-round").Image, x + 50 + 150 * i, y + 190, i == 1 ? kLilac : kGreen);
        sheet.Draw(Find(sprites, icons[i]).Image, x + 66 + 150 * i, y + 196);
    }
    sheet.Draw(NineSliced(Find(sprites, "bar-background"), 460, 56), x + 50, y + 380, kLilac);
    // Shares the track's origin and is 300 of its 460 texels wide, which shows the bar about two
    // thirds full.
    sheet.Draw(NineSliced(Find(sprites, "bar-fill"), 300, 56), x + 50, y + 380, kGreen);
    sheet.Draw(NineSliced(Find(sprites, "button"), 380, 144), x + 90, y + 460, kCoral);
    sheet.Draw(Find(sprites, "play").Image, x + 216, y + 462);
    sheet.Draw(Find(sprites, "star-filled").Image, x + 420, y + 20, kYellow);
    sheet.Draw(Find(sprites, "close").Image.Reduced(2), x + 470, y + 4, kSlate);
}

}  // namespace

Canvas NineSliced(const Sprite& sprite, int width, int height) {
    // Without a border the whole image counts as middle and stretches evenly.
    SliceBorder border = sprite.Border.value_or(SliceBorder{0, 0, 0, 0});
    const Canvas& image = sprite.Image;
    Canvas out(width, height);
    for (int y = 0; y < height; ++y) {
        int sy = SliceSource(y, height, image.Height(), border.Top, border.Bottom);
        for (int x = 0; x < width; ++x)
            out.Set(x, y, image.At(SliceSource(x, width, image.Width(), border.Left, border.Right), sy));
    }
    return out;
}

Canvas ContactSheet(const std::vector<Sprite>& sprites) {
    // Rounds up, so 13 sprites take 3 rows.
    int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    int cell = kTile + kStrip + 24;
    // The extra 720 hold the mock-up: 40 above it, the 640 of its panel and 40 below.
    Canvas sheet(kColumns * (kTile + 24) + 24, rows * cell + 720);
    // The box reaches a texel past each side, so its antialiased edge falls outside and the border
    // texels are fully covered.
    sheet.Fill(RoundedBox({-1, -1}, {sheet.Width() + 1.0, sheet.Height() + 1.0}, 0), Solid(kBackdrop));
    for (size_t i = 0; i < sprites.size(); ++i) {
        int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        DrawTile(sheet, sprites[i], 24 + column * (kTile + 24), 24 + row * cell);
    }
    DrawMockup(sheet, sprites, 24, rows * cell + 40);
    return sheet;
}

}  // namespace gensprites
