/*
 * Checks that signals raised on a bus and lifecycle calls on the manager end up in one event
 * stream, in call order. A listener on the world's events copies the kind, name and fields of each
 * event, and the test then compares the four copies one by one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/core/World.h"

namespace Pomrel::Game {
namespace {

struct Seen {
    std::string Kind;
    std::string Name;
    tb::EventFields Fields;
};

TEST(EventLog, SignalRaisesAndLifecycleCallsAreRecordedInOrder) {
    tb::World world;
    std::vector<Seen> seen;
    world.GetEvents().AddListener([&](const tb::Event& e) { seen.push_back({e.Kind, e.Name, e.Fields}); });
    GameManager& manager = world.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    SignalBus bus;

    manager.StartLevel();
    SegmentPainted painted{{}, 2};
    bus.Raise(painted);  // recorded even though nobody receives it
    bus.Raise<PaintableChanged>();
    manager.StartGame();

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Kind, "lifecycle");
    EXPECT_EQ(seen[0].Name, "StartLevel");
    EXPECT_EQ(seen[1].Kind, "signal");
    EXPECT_EQ(seen[1].Name, "SegmentPainted");
    // An ASSERT, because the next lines index the fields and would read past the end of an empty
    // list.
    ASSERT_EQ(seen[1].Fields.size(), 1u);
    EXPECT_EQ(seen[1].Fields[0].Key, "SegmentID");
    // std::get throws if the value is held as another type, so this checks the integer type as
    // well as the 2.
    EXPECT_EQ(std::get<int64_t>(seen[1].Fields[0].Value), 2);
    EXPECT_EQ(seen[2].Name, "PaintableChanged");
    ASSERT_EQ(seen[2].Fields.size(), 2u) << "empty segments are null";
    EXPECT_EQ(seen[2].Fields[0].Key, "PrevPaintable");
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(seen[2].Fields[0].Value));
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(seen[2].Fields[1].Value));
    EXPECT_EQ(seen[3].Name, "StartGame");
    EXPECT_TRUE(seen[3].Fields.empty());
}

}  // namespace
}  // namespace Pomrel::Game
