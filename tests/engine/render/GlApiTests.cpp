/*
 * Checks two decisions without opening a GL context: which API DefaultGlApi picks from the
 * environment, and what capability set a context of a given kind, version and extension list is
 * granted. The first test changes a process-wide variable, so a guard object saves its value up
 * front and restores it on scope exit. The second walks a table of contexts and answers extension
 * queries from each row's set instead of from a driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/gl/GlCapabilities.h"

namespace tb::render::test {
namespace {

// Sets TINTBALL_GL (or clears it, for null) and puts the test run's own value back afterwards.
class GlEnvironment {
public:
    // Copies the value into a string because the pointer from getenv may stop being valid once the
    // variable is changed.
    GlEnvironment() {
        if (const char* value = std::getenv("TINTBALL_GL")) _saved = value;
    }
    // Runs however the test body ends, so a failed expectation or an exception can't leave a
    // changed value behind for later tests in the process.
    ~GlEnvironment() { Set(_saved ? _saved->c_str() : nullptr); }
    // Null unsets the variable, while "" sets it to an empty value; the table below tests the two
    // as separate inputs.
    static void Set(const char* value) {
        if (value)
            setenv("TINTBALL_GL", value, 1);
        else
            unsetenv("TINTBALL_GL");
    }

private:
    // Empty when the variable was unset, which is not the same as holding an empty string.
    std::optional<std::string> _saved;
};

TEST(GlApiChoice, TheEnvironmentChoosesWhereItSaysAnythingAndNothingElseIsTaken) {
    GlEnvironment environment;
    for (auto [value, expected] : {std::pair<const char*, GlApi>{nullptr, GlApi::Desktop},
                                   {"", GlApi::Desktop},
                                   {"desktop", GlApi::Desktop},
                                   {"es", GlApi::Es}}) {
        GlEnvironment::Set(value);
        EXPECT_EQ(DefaultGlApi(), expected) << (value ? value : "unset");
    }
    // Matching is case-sensitive: "ES" must throw rather than fall back to desktop, and the
    // message has to quote the rejected value.
    GlEnvironment::Set("ES");
    try {
        DefaultGlApi();
        ADD_FAILURE() << "took ES";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TINTBALL_GL takes desktop or es, not 'ES'");
    }
}

// What the engine decides for contexts this machine cannot make: phones' ES 3.1 and WebGL 2 (ES 3.0),
// with and without the float extensions.
TEST(GlCapabilitiesFor, EachLevelGetsItsShaderHeaderAndWhatItCanDo) {
    using gl::FloatStorage;
    // Version is major times ten plus minor, so 45 is 4.5 and 30 is 3.0. HeaderStart is compared
    // as a prefix, leaving the rest of the header free to vary.
    struct Case {
        const char* Name;
        bool Es;
        int Version;
        std::set<std::string_view> Extensions;
        std::string_view HeaderStart;
        bool Compute, SrgbSwitch, DebugGroups;
        FloatStorage Floats;
    };
    const std::set<std::string_view> allFloat = {"GL_EXT_color_buffer_float", "GL_OES_texture_float_linear",
                                                 "GL_EXT_float_blend"};
    // Float32 on ES is expected for the row with all three extensions. A renderable float format
    // alone yields Float16, as does plain ES 3.2 with an empty set, while ES 3.0 with an empty set
    // drops to Unorm8.
    const Case cases[] = {
        {"desktop 4.5", false, 45, {}, "#version 430 core", true, true, true, FloatStorage::Float32},
        {"ES 3.2 with every float extension", true, 32, allFloat, "#version 310 es\n", true, false, true,
         FloatStorage::Float32},
        {"ES 3.2 that cannot filter floats",
         true,
         32,
         {},
         "#version 310 es\n",
         true,
         false,
         true,
         FloatStorage::Float16},
        {"ES 3.1 with half floats only",
         true,
         31,
         {"GL_EXT_color_buffer_half_float"},
         "#version 310 es\n",
         true,
         false,
         false,
         FloatStorage::Float16},
        {"WebGL 2 with float targets",
         true,
         30,
         {"GL_EXT_color_buffer_float"},
         "#version 300 es\n",
         false,
         false,
         false,
         FloatStorage::Float16},
        {"WebGL 2 without any", true, 30, {}, "#version 300 es\n", false, false, false, FloatStorage::Unorm8},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failure messages, since each row runs the same expectations.
        SCOPED_TRACE(c.Name);
        auto got = gl::GlCapabilities::For(c.Es, c.Version,
                                           [&](std::string_view e) { return c.Extensions.contains(e); });
        EXPECT_EQ(got.Es, c.Es);
        EXPECT_TRUE(got.ShaderHeader.starts_with(c.HeaderStart)) << got.ShaderHeader;
        // Fragment shaders on ES have no default float precision, and ints default to medium.
        EXPECT_EQ(got.ShaderHeader.find("precision highp int;") != std::string::npos, c.Es);
        EXPECT_EQ(got.Compute, c.Compute);
        EXPECT_EQ(got.SrgbWriteSwitch, c.SrgbSwitch);
        EXPECT_EQ(got.DebugGroups, c.DebugGroups);
        EXPECT_EQ(got.FloatTargets, c.Floats);
    }
}

}  // namespace
}  // namespace tb::render::test
