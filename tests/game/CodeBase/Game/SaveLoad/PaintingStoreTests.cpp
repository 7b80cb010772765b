/*
 * Checks that a level's painting is saved as a PNG file in the folder of the progress store, and
 * that a failed save is harmless. Each test works in its own temporary folder and first puts
 * something in the painting's place: an older file, which must be replaced whole, or a directory,
 * which must survive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "engine/core/World.h"
#include "engine/render/PngFile.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Game {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    // Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The paintings lie beside the world's progress store.
class PaintingStoreTest : public testing::Test {
protected:
    tb::test::TempFolder folder;
    tb::World world;
    tb::services::KeyValueStore& store = world.AddSubsystem<tb::services::KeyValueStore>(world.GetEvents(), folder.Path());
    PaintingStore paintings;
    // One opaque red pixel, as four RGBA bytes.
    tb::render::PngImage red{1, 1, {255, 0, 0, 255}};
};

TEST_F(PaintingStoreTest, APaintingReplacesTheOldOneWholeBesideTheStore) {
    fs::path file = paintings.FileOf(12);
    EXPECT_EQ(file, folder.Path() / "painting-12.png");
    // At 5000 bytes it is longer than the one-pixel PNG, so a tail left by overwriting in place
    // would show.
    std::ofstream(file) << std::string(5000, 'x');  // an older, longer one
    EXPECT_TRUE(paintings.Save(12, red));
    EXPECT_EQ(Read(file), tb::render::EncodePng(1, 1, red.Rgba));
    EXPECT_FALSE(fs::exists(tb::services::AtomicFile::TempPath(file)));
}

// Nothing is lost but the keepsake: one warning, and whatever stood there is left as it was.
TEST_F(PaintingStoreTest, APaintingThatCannotBeWrittenIsOneWarningAndLeavesWhatWasThere) {
    // A directory under the painting's own name makes the write fail.
    fs::create_directory(paintings.FileOf(3));
    tb::test::LogCapture log;
    EXPECT_FALSE(paintings.Save(3, red));
    EXPECT_THAT(log.Texts(tb::LogLevel::Warning),
                testing::ElementsAre(testing::HasSubstr("The painting of level 3 is not kept")));
    EXPECT_TRUE(fs::is_directory(paintings.FileOf(3)));
    EXPECT_EQ(paintings.Load(3), nullptr) << "and it is not shown";
}

}  // namespace
}  // namespace Pomrel::Game
