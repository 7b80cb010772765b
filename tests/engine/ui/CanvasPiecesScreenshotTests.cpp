/*
 * Renders a small popup built from sliced images, text, a masked scrolling grid and buttons, and
 * compares chosen pixels with colours computed here. The sprite is drawn in code and written to a
 * temporary folder with its description, so the expected outline and corners follow from the
 * constants below. Build must run before the first Shoot, which returns the frame as RGBA bytes
 * that the tests sample with At. One test checks the colours, the other takes the overlay picture
 * as the reference for the same canvas seen through a camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/ui/CanvasShotFixture.h"
#include "engine/core/ContentRoot.h"

namespace tb::ui::test {
namespace {

// The side is three times the radius, which leaves a straight middle of 16 texels between the two
// corners.
constexpr int kSide = 48, kRadius = 16, kOutline = 3;
const glm::vec4 kPeach{0.99f, 0.90f, 0.85f, 1}, kLilac{0.80f, 0.74f, 0.95f, 1},
    kGreen{0.45f, 0.78f, 0.55f, 1}, kSlate{0.25f, 0.23f, 0.35f, 1};
const glm::vec4 kItemColors[] = {
    {0.98f, 0.55f, 0.50f, 1}, {0.55f, 0.82f, 0.60f, 1}, {0.55f, 0.70f, 0.95f, 1}, {0.99f, 0.85f, 0.45f, 1}};

// A white rounded square with a grey outline, anti-aliased, straight alpha: sliceable by its radius.
void WriteRoundedPanel(const std::filesystem::path& file) {
    // Four bytes per texel, row by row. The shape is symmetric, so it does not matter which row is
    // the top.
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Measured at the texel's centre, hence the half.
            glm::vec2 p(x + 0.5f, y + 0.5f);
            // How far the point lies outside the inner square of half-width 24 - 16 = 8, per axis
            // and never below zero. The corners are thus rounded by the length of `q`, and the
            // straight sides depend on one axis alone.
            glm::vec2 q =
                glm::max(glm::abs(p - glm::vec2(kSide * 0.5f)) - glm::vec2(kSide * 0.5f - kRadius), 0.0f);
            float inside = kRadius - glm::length(q);  // distance in from the edge
            // The half texel centres a one texel wide ramp on the edge. The corner texel (0, 0)
            // has `q` = (15.5, 15.5), so `inside` is about -5.9 and the coverage 0.
            float coverage = glm::clamp(inside + 0.5f, 0.0f, 1.0f);
            // Grey 0.55 up to the outline's width, then white. In the middle of a side, the texels
            // 0 to 2 have `inside` 0.5 to 2.5 and stay grey, and texel 3 with 3.5 is fully white.
            float shade = glm::mix(0.55f, 1.0f, glm::clamp(inside - kOutline + 0.5f, 0.0f, 1.0f));
            uint8_t* texel = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            texel[0] = texel[1] = texel[2] = static_cast<uint8_t>(std::lround(shade * 255));
            texel[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    render::WritePng(file, kSide, kSide, rgba);
}

// Decodes an sRGB channel in 0..1 to linear light, with the straight piece near black; 0.5 gives
// about 0.214.
float Linear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

// What `color` at `alpha` over `under` stores, blended in linear light.
Pixel Over(glm::vec4 color, float alpha, glm::vec4 under) {
    // Alpha is set to opaque and the alpha inside `color` is not read: the caller passes the
    // opacity separately. With `alpha` 1 the result is `color` alone, whatever lies under it.
    Pixel p{0, 0, 0, 255};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(Encode(alpha * Linear(color[i]) + (1 - alpha) * Linear(under[i])));
    return p;
}

// Allows 2 steps of 255 for rounding and leaves the alpha channel out.
void ExpectPixel(Pixel actual, Pixel expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
}

// A small gallery popup on a 320 x 420 frame: a sliced panel with a title, a masked grid of twelve items
// scrolled by 50, and two buttons under it, the second not interactable.
class CanvasPiecesScreenshotTest : public CanvasShotFixture {
protected:
    CanvasPiecesScreenshotTest() : CanvasShotFixture({320, 420}) {
        // The members are already built when this body runs, so the folder exists. Both files are
        // written before the library that is pointed at them is made.
        WriteRoundedPanel(folder / "rounded.png");
        // The temporary stream closes at the end of the statement, so the text is on disk for the
        // library. The border of 16 has to equal `kRadius`, or slicing would stretch part of the
        // rounded corners.
        std::ofstream(folder / "sprites.json") << R"({"sprites": [{"name": "rounded", "file": "rounded.png",
            "border": [16, 16, 16, 16]}]})";
        library = std::make_unique<SpriteLibrary>(ContentRoot(folder.Path()), folder / "sprites.json");
    }

    Image& Sliced(GameObject& object, glm::vec4 color) {
        auto& image = object.AddComponent<Image>();
        // The sprite is white and grey, so the image's colour tints it: the fill takes that colour
        // and the outline 0.55 of it.
        image.SetSprite(library->Get("rounded"));
        image.SetType(ImageType::Sliced);
        image.SetColor(color);
        return image;
    }

    // A centred line of text over (part of) `parent`.
    void Label(GameObject& parent, const char* text, float size, glm::vec4 color, glm::vec2 corner,
               glm::vec2 area) {
        auto& shown = MakeRect("Label", &parent.GetTransform(), corner, area).AddComponent<Text>();
        shown.SetText(text);
        shown.SetFontSize(size);
        shown.SetColor(color);
        // The text lies over buttons, so it opts out of pointer hits.
        shown.SetRaycastTarget(false);
        shown.SetHorizontalAlignment(HorizontalAlignment::Center);
        shown.SetVerticalAlignment(VerticalAlignment::Middle);
    }

    void Build() {
        MakeRect("Backdrop", nullptr, {0, 0}, {320, 420}).AddComponent<Image>().SetColor(kPeach);
        // Spans x 16..304 and y 104..404 on the frame. The children below give their corners
        // relative to it.
        GameObject& panel = MakeRect("Panel", nullptr, {16, 104}, {288, 300});
        Sliced(panel, kLilac);
        Label(panel, "Gallery", 28, kSlate, {0, 250}, {288, 44});

        GameObject& view = MakeRect("Viewport", &panel.GetTransform(), {24, 24}, {240, 220});
        // Fully transparent, so the panel shows between the items.
        view.AddComponent<Image>().SetColor({1, 1, 1, 0});
        view.AddComponent<RectMask>();
        auto& scroll = view.AddComponent<ScrollRect>();
        GameObject& content = MakeRect("Content", &view.GetTransform(), {0, 0}, {0, 0});
        auto& contentRect = *content.GetComponent<RectTransform>();
        // Anchored along the viewport's top edge with the pivot at its own top, the content takes
        // the viewport's width and hangs down from there.
        contentRect.SetAnchorMin({0, 1});
        contentRect.SetAnchorMax({1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 0});
        // Moves the content up by 50, which is the scroll offset: its top goes from 348 to 398 on
        // screen.
        contentRect.SetAnchoredPosition({0, 50});
        scroll.SetContent(&contentRect);
        auto& grid = content.AddComponent<GridLayout>();
        // Three cells of 70, two gaps of 10 and the padding of 5 on both sides fill the width of
        // 240 exactly. The four rows need 320 in height against the viewport's 220, so there is
        // 100 to scroll and 50 is half-way.
        grid.Columns = 3;
        grid.CellSize = {70, 70};
        grid.Spacing = {10, 10};
        grid.Padding = 5;
        for (int i = 0; i < 12; ++i) {
            // The corner is a placeholder: the grid lays the items out.
            GameObject& item = MakeRect("Item", &content.GetTransform(), {0, 0}, {70, 70});
            Sliced(item, kItemColors[i % 4]);
            item.AddComponent<Button>();
        }

        GameObject& close = MakeRect("Close", nullptr, {24, 24}, {128, 56});
        Sliced(close, kGreen);
        close.AddComponent<Button>();
        Label(close, "Close", 24, {1, 1, 1, 1}, {0, 0}, {128, 56});
        GameObject& next = MakeRect("Next", nullptr, {168, 24}, {128, 56});
        Sliced(next, kGreen);
        // Differs from the first button in this alone, so a difference in its fill comes from the
        // disabled state.
        next.AddComponent<Button>().SetInteractable(false);
        Label(next, "Next", 24, {1, 1, 1, 1}, {0, 0}, {128, 56});
    }

    // Declared before the library, so the files are removed only after the library is gone.
    tb::test::TempFolder folder;
    std::unique_ptr<SpriteLibrary> library;
};

TEST_F(CanvasPiecesScreenshotTest, ASlicedPanelAGreyedButtonAndAClippedScrollingGrid) {
    Build();
    std::vector<uint8_t> frame = Shoot("ui_canvas_pieces.png", 10);

    // The panel's corners keep the sprite's 16 texel radius however far the panel stretches.
    ExpectPixel(At(frame, 16 + 2, 104 + 2), Over(kPeach, 1, kPeach), "outside the rounded corner");
    // 8 up from the bottom is past the 3 texel outline, and 30 along is past the corner.
    ExpectPixel(At(frame, 16 + 30, 104 + 8), Over(kLilac, 1, kPeach), "inside, past the bottom outline");
    ExpectPixel(At(frame, 16 + 8, 104 + 150), Over(kLilac, 1, kPeach), "inside, past the left outline");
    // One pixel up lies inside the outline, where the sprite's grey of 0.55 multiplies the panel's
    // colour.
    ExpectPixel(At(frame, 16 + 144, 104 + 1), Over(kLilac * glm::vec4(glm::vec3(0.55f), 1), 1, kPeach),
                "the outline along the bottom");

    // The buttons: the same green, the second under the disabled tint.
    ExpectPixel(At(frame, 24 + 10, 24 + 28), Over(kGreen, 1, kPeach), "the interactable button");
    // The disabled tint darkens the green to 0.78 and halves its opacity, so the backdrop shows
    // through. The spot is 10 in from the left edge, past the outline and clear of the centred
    // text.
    ExpectPixel(At(frame, 168 + 10, 24 + 28), Over(kGreen * glm::vec4(glm::vec3(0.78f), 1), 0.5f, kPeach),
                "the greyed button");

    // The grid: the viewport spans y 128..348 on screen, the first row reaches up to 393 and the last
    // row down to 83; both are cut at the viewport's edges, over the panel.
    ExpectPixel(At(frame, 80, 346), Over(kItemColors[0], 1, kPeach), "the first row just inside");
    // The first item reaches up to 393, so without the mask its colour would be found here.
    ExpectPixel(At(frame, 80, 351), Over(kLilac, 1, kPeach), "the first row above the viewport");
    // The last row starts with item 9, and 9 % 4 picks colour 1. At x = 80 the samples lie in the
    // first column, which spans 45..115.
    ExpectPixel(At(frame, 80, 130), Over(kItemColors[1], 1, kPeach), "the last row just inside");
    ExpectPixel(At(frame, 80, 125), Over(kLilac, 1, kPeach), "the last row below the viewport");
}

// Through a camera, turned and moved anywhere, the canvas looks as it does as an overlay, masks included.
TEST_F(CanvasPiecesScreenshotTest, ACanvasBeforeACameraLooksAsItsOverlay) {
    Build();
    // Taken before the camera exists, as the reference for the second shot.
    std::vector<uint8_t> overlay = Shoot("ui_canvas_pieces.png", 10);
    GameObject& eye = GetWorld().GetScene().CreateObject("Eye");
    // An arbitrary pose, turned about all three axes: a canvas that did not follow its camera
    // would be off in the picture.
    eye.GetTransform().SetPosition({3, -2, 40});
    eye.GetTransform().SetEulerAngles({15, -40, 5});
    auto& camera = eye.AddComponent<render::Camera>();
    auto& canvas = *_root->GetGameObject().GetComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.PlaneDistance = 50;
    std::vector<uint8_t> seen = Shoot("ui_canvas_pieces_camera.png");

    // Counts pixels, not channels: a pixel differs when its worst colour channel is off by more
    // than 24. Alpha is skipped. The loop reads both pictures by the size of the first, so they
    // must be equally large.
    int differing = 0;
    for (size_t i = 0; i < overlay.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(overlay[i + c] - seen[i + c]));
        differing += most > 24;
    }
    // Fewer than 50 of the 134400 pixels may differ, so a shifted edge or a lost mask fails the
    // test.
    EXPECT_LT(differing, 50) << "only a few edge pixels may round the other way";
}

}  // namespace
}  // namespace tb::ui::test
