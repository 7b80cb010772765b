#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CodeBase/Game/SceneEntryPoint.h"
#include "engine/core/Random.h"

namespace Pomrel::Game {
namespace {

// Every start draws a variant and a user group, each a fair choice, and a value in the variant's range:
// key_first takes each of 0..49 and key_second each of 50..99, the split falling between 49 and 50.
TEST(SceneEntryPointDesignEvent, UsesAllFourNamesWithEachVariantsValues) {
    std::map<std::string, int> names;
    std::set<float> firstValues, secondValues;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        tb::Random random(seed);
        for (int start = 0; start < 5; ++start) {
            SceneEntryPoint::DesignEvent event = SceneEntryPoint::DrawDesignEvent(random);
            ++names[event.Name];
            bool first = event.Name.find(":key_first:") != std::string::npos;
            EXPECT_EQ(event.Value, static_cast<int>(event.Value)) << "a whole number";
            (first ? firstValues : secondValues).insert(event.Value);
        }
    }
    std::set<float> zeroTo49, fiftyTo99;
    for (int v = 0; v < 50; ++v) {
        zeroTo49.insert(static_cast<float>(v));
        fiftyTo99.insert(static_cast<float>(v + 50));
    }
    EXPECT_EQ(firstValues, zeroTo49);
    EXPECT_EQ(secondValues, fiftyTo99);
    EXPECT_THAT(names, testing::ElementsAre(testing::Key("test_event:user_first:key_first:test_key3"),
                                            testing::Key("test_event:user_first:key_second:test_key3"),
                                            testing::Key("test_event:user_second:key_first:test_key3"),
                                            testing::Key("test_event:user_second:key_second:test_key3")));
    for (const auto& [name, count] : names) EXPECT_GT(count, 350) << name << ": about a quarter of 2000";
}

}  // namespace
}  // namespace Pomrel::Game
