#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/services/DataFolder.h"

namespace tb::services {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, GivenFolderWinsOverTheEnvironment) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DataFolder::Resolve("/given/dir", "demo"), "/given/dir");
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
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        EXPECT_EQ(DataFolder::Resolve({}, "demo"), c.Expected) << (c.Xdg ? c.Xdg : "(unset)");
    }
    EXPECT_THROW(DataFolder::Resolve({}, ""), std::logic_error) << "a program names its folder";
}

}  // namespace
}  // namespace tb::services
