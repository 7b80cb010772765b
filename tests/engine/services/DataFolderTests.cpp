/*
 * Checks where the data folder is looked for: a given folder is taken as it is, then XDG_DATA_HOME
 * with the program's name added, then .local/share under HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/services/DataFolder.h"
#include "tests/engine/services/ScopedEnv.h"

namespace tb::services {
namespace {

using tb::test::ScopedEnv;

TEST(DataFolderTest, GivenFolderWinsOverTheEnvironment) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DataFolder::Resolve("/given/dir", "demo"), "/given/dir");
    // The name is not needed when a folder is given; without one, an empty name throws.
    EXPECT_EQ(DataFolder::Resolve("/given/dir", ""), "/given/dir");
}

TEST(DataFolderTest, FollowsXdgDataHomeOrFallsBackToTheHomeFolder) {
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* Xdg;
        const char* Expected;
    };
    for (Case c :
         {Case{"/xdg/data", "/xdg/data/demo"}, Case{nullptr, "/home/player/.local/share/demo"},
          Case{"", "/home/player/.local/share/demo"},
          Case{"relative/data", "/home/player/.local/share/demo"}}) {
        // A null value leaves the variable unset. Unset, empty and relative values all fall back
        // to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        EXPECT_EQ(DataFolder::Resolve({}, "demo"), c.Expected) << (c.Xdg ? c.Xdg : "(unset)");
    }
    EXPECT_THROW(DataFolder::Resolve({}, ""), std::logic_error) << "a program names its folder";
}

}  // namespace
}  // namespace tb::services
