/*
 * Runs the sprite generator as a separate process and judges it by its exit status and the files
 * it leaves. One test draws into a temporary folder and compares the result with the committed
 * folders, byte for byte and in both directions; the other checks that bad command lines are
 * rejected.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/engine/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Maps bare file names to contents, so two folders compare by name wherever they lie. Binary mode
// keeps the bytes as stored; subfolders are not descended into.
std::map<std::string, std::string> ReadFolder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

// The generator's exit status.
int RunGenerator(const std::string& arguments) {
    // std::system returns a wait status, not the exit code, so it is unpacked below; a run ended
    // by a signal gives -1.
    int status = std::system(("'" TINTBALL_GEN_SPRITES "' " + arguments + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void ExpectSameFiles(const fs::path& drawnFolder, const fs::path& committedFolder) {
    std::map<std::string, std::string> drawn = ReadFolder(drawnFolder);
    std::map<std::string, std::string> committed = ReadFolder(committedFolder);
    for (const auto& [name, bytes] : drawn) {
        // Leaves this function at the first missing name, before at() could throw; the calling
        // test goes on.
        ASSERT_TRUE(committed.count(name)) << name << " is drawn but not committed";
        // Comparing inside EXPECT_TRUE keeps raw image bytes out of the failure message.
        EXPECT_TRUE(committed.at(name) == bytes) << name << " differs from what the generator draws";
    }
    for (const auto& [name, bytes] : committed) EXPECT_TRUE(drawn.count(name)) << name << " is committed but not drawn";
}

// The committed sprites and the page's icons are exactly what the generator draws: a recipe changed
// without regenerating, or a file edited by hand, fails here.
TEST(SpriteOutputTests, CommittedSpritesAndAppIconsAreWhatTheGeneratorDraws) {
    tb::test::TempFolder folder;
    fs::path sprites = folder.Path() / "sprites", icons = folder.Path() / "icons";
    ASSERT_EQ(RunGenerator("'" + sprites.string() + "' --app-icons '" + icons.string() + "'"), 0);
    ASSERT_TRUE(fs::exists(sprites / "sprites.json"));
    ExpectSameFiles(sprites, TINTBALL_SPRITES_DIR);
    ASSERT_TRUE(fs::exists(icons / "icon-512.png"));
    ExpectSameFiles(icons, TINTBALL_APP_ICONS_DIR);
}

TEST(SpriteOutputTests, WrongArgumentsAreRefused) {
    for (const char* arguments : {"", "a b", "--sheet x", "a --sheet x --sheet y", "a --app-icons", "a --colour x"}) {
        EXPECT_EQ(RunGenerator(arguments), 2) << arguments;
    }
}
