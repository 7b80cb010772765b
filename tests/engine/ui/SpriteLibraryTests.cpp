/*
 * Loads sprite descriptions from a temporary folder and checks the resulting sprites and the
 * errors for bad input. The fixture writes two small pictures; a test then writes a JSON
 * description with Describe and hands its path to a SpriteLibrary, which loads in its constructor.
 * Faults in the description therefore surface as exceptions from construction, while an unknown
 * name surfaces from Get.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

namespace tb::ui::test {
namespace {

using ::testing::HasSubstr;

class SpriteLibraryTest : public render::test::GpuFixture {
protected:
    SpriteLibraryTest() {
        // 4 x 2: a red top row over a blue bottom row.
        std::vector<uint8_t> bar(4 * 2 * 4);
        // Steps one RGBA pixel at a time. A row is 4 * 4 = 16 bytes and the top row comes first in
        // a PNG, so the bytes below 16 are the red ones.
        for (size_t i = 0; i < bar.size(); i += 4) {
            bool top = i < 16;
            bar[i] = top ? 255 : 0;
            bar[i + 2] = top ? 0 : 255;
            bar[i + 3] = 255;
        }
        render::WritePng(folder / "bar.png", 4, 2, bar);
        render::WritePng(folder / "panel.png", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    }

    // Replaces any earlier description. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::filesystem::path Describe(const std::string& json) {
        std::ofstream(folder / "sprites.json") << json;
        return folder / "sprites.json";
    }

    tb::test::TempFolder folder;
};

TEST_F(SpriteLibraryTest, LoadsEachPictureTheRightWayUpWithItsBorder) {
    SpriteLibrary library(ContentRoot(folder.Path()), Describe(R"({"sprites": [
        {"name": "bar", "file": "bar.png"},
        {"name": "panel", "file": "panel.png", "border": [2, 1, 3, 2]}]})"));
    EXPECT_EQ(library.Count(), 2u);
    const Sprite& bar = library.Get("bar");
    EXPECT_EQ(bar.TextureRect().Size, glm::vec2(4, 2));
    EXPECT_EQ(bar.Border(), glm::vec4(0));
    ASSERT_NE(bar.Texture(), nullptr);
    render::RenderTexture copy(4, 2);
    render::Graphics::Blit(*bar.Texture(), copy);
    // Rows are read from the bottom up: the first four bytes are the bottom left texel, which must
    // be blue, and the last four the top right one, which must be red. A picture loaded upside
    // down would swap them.
    std::vector<uint8_t> texels = ReadTexels(copy);
    EXPECT_THAT(std::vector<uint8_t>(texels.begin(), texels.begin() + 4), ::testing::ElementsAre(0, 0, 255, 255))
        << "the bottom row comes first";
    EXPECT_THAT(std::vector<uint8_t>(texels.end() - 4, texels.end()), ::testing::ElementsAre(255, 0, 0, 255));
    EXPECT_EQ(library.Get("panel").Border(), glm::vec4(2, 1, 3, 2));
    // The border in pixels divided by the picture's 8 x 8 size: 2/8, 1/8, 3/8 and 2/8.
    EXPECT_EQ(library.Get("panel").UvBorder(), glm::vec4(0.25f, 0.125f, 0.375f, 0.25f));
}

TEST_F(SpriteLibraryTest, EveryFaultIsOneErrorNamingTheDescriptionAndTheSprite) {
    // The border faults differ: [1, 2, 3] lacks a fourth number, while [4, 0, 5, 0] is complete
    // but needs 4 + 5 = 9 of a picture 8 wide.
    const struct {
        const char* Json;   // none: there is no description
        const char* Names;  // besides the description's path
    } cases[] = {
        {nullptr, "is missing or not a file"},
        {"{\"sprites\": [", "not valid JSON"},
        {R"({"pictures": []})", "\"sprites\" list"},
        {R"({"sprites": [{"name": "gone", "file": "gone.png"}]})", "sprite 'gone'"},
        {R"({"sprites": [{"name": "panel", "file": "panel.png", "border": [1, 2, 3]}]})", "sprite 'panel'"},
        {R"({"sprites": [{"name": "panel", "file": "panel.png", "border": [4, 0, 5, 0]}]})", "larger than"},
        {R"({"sprites": [{"name": "bar", "file": "bar.png"}, {"name": "bar", "file": "bar.png"}]})", "twice"},
        {R"({"sprites": [{"file": "bar.png"}]})", "name"},
    };
    for (const auto& c : cases) {
        std::filesystem::path description = c.Json ? Describe(c.Json) : folder / "missing.json";
        try {
            SpriteLibrary library(ContentRoot(folder.Path()), description);
            // Reached only if the constructor accepts the faulty description; without it a case
            // that throws nothing would pass unnoticed.
            ADD_FAILURE() << "loaded " << c.Names;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(description.string())) << c.Names;
            EXPECT_THAT(e.what(), HasSubstr(c.Names));
        }
    }
}

TEST_F(SpriteLibraryTest, AMissingSpriteIsNamedInTheError) {
    SpriteLibrary library(ContentRoot(folder.Path()), Describe(R"({"sprites": [{"name": "bar", "file": "bar.png"}]})"));
    EXPECT_TRUE(library.Contains("bar"));
    // The picture panel.png is in the folder, but the description does not list it, and only
    // listed sprites count.
    EXPECT_FALSE(library.Contains("panel"));
    try {
        library.Get("panel");
        ADD_FAILURE() << "found a sprite that is not there";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'panel'"));
        EXPECT_THAT(e.what(), HasSubstr("sprites.json"));
    }
}

}  // namespace
}  // namespace tb::ui::test
