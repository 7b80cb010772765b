/*
 * Checks the order in which ContentFolder::Resolve picks a folder: the one given, then "content"
 * beside the executable, then the source tree's. The fixture only builds paths under a temporary
 * folder; each test creates the ones it wants to exist. Two further tests cover the failures,
 * where the message must name the places tried.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/app/ContentFolder.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::app {
namespace {

namespace fs = std::filesystem;

// An install beside the executable, a source tree's content folder and a folder given on the command
// line; each exists or not per case.
class ContentFolderTest : public testing::Test {
protected:
    // Creates missing parents as well, and an existing folder is no error, so tests can call it in
    // any order.
    fs::path Make(const fs::path& folder) {
        fs::create_directories(folder);
        return folder;
    }
    fs::path Exe() { return temp / "bin"; }
    fs::path Beside() { return Exe() / "content"; }
    fs::path Source() { return temp / "src" / "content"; }
    fs::path Given() { return temp / "given"; }

    test::TempFolder temp;
};

TEST_F(ContentFolderTest, TheGivenFolderThenTheInstalledOneThenTheSourceTree) {
    struct Case {
        const char* Label;
        bool Given, GivenExists, Beside, Source;
        int Expected;  // 0 given, 1 beside, 2 source
    };
    const Case cases[] = {
        {"a given folder beats both others", true, true, true, true, 0},
        {"beside the executable beats the source tree", false, false, true, true, 1},
        {"the source tree as the last resort", false, false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // The cases share one temporary folder, so what an earlier case made has to go first, or
        // it could win in a later one.
        fs::remove_all(temp.Path() / "bin");
        fs::remove_all(temp.Path() / "src");
        fs::remove_all(Given());
        Make(Exe());
        if (c.GivenExists) Make(Given());
        if (c.Beside) Make(Beside());
        if (c.Source) Make(Source());
        const fs::path expected[] = {Given(), Beside(), Source()};
        // An empty path stands for no folder given on the command line.
        EXPECT_EQ(ContentFolder::Resolve(c.Given ? Given() : fs::path(), Exe(), Source()), expected[c.Expected]);
    }
}

TEST_F(ContentFolderTest, AGivenFolderThatIsMissingIsAnErrorEvenWhenOthersExist) {
    // With both fallbacks present, quietly falling back would succeed, and the test would notice.
    Make(Beside());
    Make(Source());
    try {
        ContentFolder::Resolve(Given(), Exe(), Source());
        FAIL() << "resolved";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "the content folder '" + Given().string() + "' does not exist");
    }
}

TEST_F(ContentFolderTest, NoFolderAnywhereNamesBothPlacesLookedAt) {
    Make(Exe());
    // A plain file at the right path must not count as a content folder. The temporary stream
    // closes at the end of the statement, so the file exists before Resolve looks.
    std::ofstream(Beside()) << "a file, not a folder";
    try {
        ContentFolder::Resolve({}, Exe(), Source());
        FAIL() << "resolved";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "no content folder: neither '" + Beside().string() + "' nor '" + Source().string() +
                                "' exists; give one with --content-dir");
    }
}

}  // namespace
}  // namespace tb::app
