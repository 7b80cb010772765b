/*
 * Checks a singleton base for components: the first instance is recorded, a later one removes its
 * own object, and reading the instance when there is none creates it. The verbose and keepAlive
 * flags are static and separate for each type, so they outlive a test and its world. The fixture
 * gives every test a fresh world and puts the changed flags back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Infrastructure/Singleton.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Infrastructure {
namespace {

class Painter : public Singleton<Painter> {};
class Lamp : public Singleton<Lamp> {};
// Derives from another type's singleton base, so its creation step finds no Lamp to record.
class Impostor : public Singleton<Lamp> {};

struct SingletonTest : testing::Test {
    // Without this a flag set in one test would change the logs or the parenting in the next.
    // Lamp's keepAlive is not restored because no test changes it.
    ~SingletonTest() override {
        Painter::verbose = false;
        Painter::keepAlive = true;
        Lamp::verbose = false;
    }

    tb::World world;
    tb::Scene& scene = world.GetScene();
};

TEST_F(SingletonTest, TheFirstInstanceIsRecordedAndALaterOneDestroysItsObjectSilently) {
    tb::test::LogCapture log;
    Painter& first = scene.CreateObject("First").AddComponent<Painter>();
    scene.CreateObject("Second").AddComponent<Painter>();
    // The duplicate's object leaves the scene at the flush, so Find is asked after it.
    scene.FlushDestroyed();
    EXPECT_EQ(&Painter::instance(), &first);
    EXPECT_NE(scene.Find("First"), nullptr);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(SingletonTest, VerboseInstancesReportWhatTheyDo) {
    tb::test::LogCapture log;
    Painter::verbose = true;
    Lamp::verbose = true;
    scene.CreateObject("First").AddComponent<Painter>();
    scene.CreateObject("Second").AddComponent<Painter>();
    // Impostor shares Lamp's static state, so Lamp's verbose flag turns on its message. It is not
    // a Lamp, so Lamp still has no live instance afterwards.
    scene.CreateObject("Fake").AddComponent<Impostor>();
    EXPECT_THAT(log.Texts(), ElementsAre("SingleAccessPoint instance found Painter",
                                         "SingleAccessPoint, Destroy duplicate instance Second of First",
                                         "SingleAccessPoint<Lamp> Instance null in Awake"));
    EXPECT_EQ(log.Lines()[2].Level, tb::LogLevel::Error);
    EXPECT_FALSE(Lamp::isInstanceAlive());
}

TEST_F(SingletonTest, ReadingTheInstanceWithoutOneMakesAnObjectNamedAfterTheType) {
    EXPECT_FALSE(Painter::isInstanceAlive());
    Painter& made = Painter::instance();
    EXPECT_TRUE(Painter::isInstanceAlive());
    EXPECT_EQ(made.Name(), tb::TypeName<Painter>());
    EXPECT_EQ(&Painter::instance(), &made);
}

TEST_F(SingletonTest, ADestroyedInstanceIsNoLongerAliveAndIsReplacedOnDemand) {
    Painter& first = scene.CreateObject("First").AddComponent<Painter>();
    scene.Destroy(first.GetGameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(Painter::isInstanceAlive());
    // The name shows that this is a newly made object and not the destroyed "First".
    EXPECT_EQ(Painter::instance().Name(), tb::TypeName<Painter>());
}

TEST_F(SingletonTest, KeepAliveMakesTheInstanceAPersistentRoot) {
    for (bool keepAlive : {true, false}) {
        // The flag is set before the component is added, because it takes effect during creation.
        Painter::keepAlive = keepAlive;
        tb::GameObject& parent = scene.CreateObject("Parent");
        tb::GameObject& child = parent.CreateChild("Child");
        child.AddComponent<Painter>();
        EXPECT_EQ(child.GetTransform().Parent() == nullptr, keepAlive);
        EXPECT_EQ(child.Persistent(), keepAlive);
        // With keepAlive the child has left its parent and would survive it, so both are destroyed
        // by hand. The flush leaves no live instance, otherwise the next round's Painter would be
        // removed as a duplicate.
        scene.Destroy(child);
        scene.Destroy(parent);
        scene.FlushDestroyed();
    }
}

}  // namespace
}  // namespace Pomrel::Infrastructure
