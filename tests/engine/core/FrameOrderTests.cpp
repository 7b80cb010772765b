/*
 * Pins down the order in which a world runs the parts of one frame. A probe subsystem and a
 * recorder component write to the same journal, so one list shows how engine phases and component
 * callbacks interleave. The remaining tests cover subsystem lookup by type and which world counts
 * as current.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using testing::ElementsAre;

namespace tb {
namespace {

// Writes one word per engine phase. The journal is held by reference, so it has to live longer
// than the subsystem.
struct PhaseProbe : Subsystem {
    explicit PhaseProbe(std::vector<std::string>& j) : journal(j) {}
    void OnInput() override { journal.push_back("input"); }
    void OnFixedStep() override { journal.push_back("physics"); }
    void OnUpdate() override { journal.push_back("tasks"); }
    void OnRender() override { journal.push_back("render"); }
    void OnEndOfFrame() override { journal.push_back("end"); }
    std::vector<std::string>& journal;
};

TEST(FrameOrder, PhasesRunInTheLoopOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.AddSubsystem<PhaseProbe>(journal);
    GameObject& obj = world.GetScene().CreateObject("A");
    obj.AddComponent<test::Recorder>(journal);
    world.GetTime().SetFixedDeltaTime(0.02f);
    // Adding the component has already logged its Awake and OnEnable, which are not part of the
    // frame.
    journal.clear();
    world.Frame(0.025f);  // one fixed step is due
    EXPECT_THAT(journal, ElementsAre("Start", "input", "FixedUpdate", "physics", "Update", "tasks", "LateUpdate",
                                     "render", "end"));
}

TEST(FrameOrder, DestroyedObjectsAreGoneBeforeTheEndOfFrameHooks) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.AddSubsystem<PhaseProbe>(journal);
    GameObject& obj = world.GetScene().CreateObject("A");
    obj.AddComponent<test::Recorder>(journal);
    world.GetScene().Destroy(obj);
    journal.clear();
    // Too short for a fixed step, so FixedUpdate and physics are absent. The object was destroyed
    // before the frame, yet it still starts and updates, and goes between render and the end
    // hooks.
    world.Frame(0.001f);
    EXPECT_THAT(journal, ElementsAre("Start", "input", "Update", "tasks", "LateUpdate", "render", "OnDisable",
                                     "OnDestroy", "end"));
}

TEST(FrameOrder, SubsystemsAreFoundByType) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto& probe = world.AddSubsystem<PhaseProbe>(journal);
    EXPECT_EQ(world.FindSubsystem<PhaseProbe>(), &probe);
    struct Other : Subsystem {};
    EXPECT_EQ(world.FindSubsystem<Other>(), nullptr);
    // The two lookups differ for an absent type: Find returns null, Get throws.
    EXPECT_THROW(world.GetSubsystem<Other>(), std::logic_error);
}

TEST(FrameOrder, CurrentWorldIsTheNewestLivingOne) {
    World outer;
    EXPECT_EQ(&World::Current(), &outer);
    {
        World inner;
        EXPECT_EQ(&World::Current(), &inner);
    }
    EXPECT_EQ(&World::Current(), &outer);
}

}  // namespace
}  // namespace tb
