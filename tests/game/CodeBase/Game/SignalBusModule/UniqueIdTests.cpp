/*
 * Checks how an id makes, shares, compares and prints its text. The text is made at the first read
 * and then kept, so the order of reads and copies decides which objects are equal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/World.h"

using testing::MatchesRegex;

namespace Pomrel::Game {
namespace {

TEST(UniqueId, IsAStableLowerCaseVersion4Uuid) {
    UniqueId id;
    std::string first = id.Id();
    EXPECT_THAT(first, MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(id.Id(), first);
    EXPECT_EQ(static_cast<std::string>(id), first);
    EXPECT_NE(UniqueId().Id(), first);
}

TEST(UniqueId, CopiesShareTheTextAndCompareAndHashByIt) {
    UniqueId id;
    UniqueId copy = id;  // copied before the first read: each makes its own text
    EXPECT_NE(copy.Id(), id.Id());
    // By now `id` has been read, so this copy takes over the finished text.
    UniqueId later = id;
    EXPECT_EQ(later, id);
    EXPECT_EQ(std::hash<UniqueId>{}(later), std::hash<UniqueId>{}(id));
    EXPECT_FALSE(copy == id);
}

TEST(UniqueId, PrintsAsARecord) {
    UniqueId id;
    std::ostringstream out;
    out << id;
    EXPECT_EQ(out.str(), "UniqueId { Id = " + id.Id() + " }");
    EXPECT_EQ(id.ToString(), out.str());
}

TEST(UniqueId, LeavesTheGamesSeededRandomAlone) {
    tb::World world;
    world.GetRandom().Seed(7);
    uint32_t expected = world.GetRandom().NextUInt();
    // Seeding with 7 again rewinds the sequence, so the next draw equals `expected` unless making
    // an id used one up.
    world.GetRandom().Seed(7);
    (void)UniqueId().Id();
    EXPECT_EQ(world.GetRandom().NextUInt(), expected);
}

}  // namespace
}  // namespace Pomrel::Game
