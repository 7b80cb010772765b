/*
 * Checks how a scene starts when lifetime scopes wire its objects. StartScene builds the scopes,
 * parents first, injects the registered components and the listed objects, and only then wakes
 * anything. The fixture lays out a game scope, a scene scope below it and three probes that share
 * one journal, so a single ordered list shows both what happened and when. Other tests copy a
 * template through the resolver, destroy scopes and provoke failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/StartScene.h"
#include "tests/engine/di/TestServices.h"

using testing::ElementsAre;

namespace tb::di::test {
namespace {

// Has no entry points, so its clock and store are made only when something asks for them, here
// from the scene scope below.
class GameScope : public LifetimeScope {
public:
    explicit GameScope(Journal& journal) : _journal(journal) {}

protected:
    void Configure(ContainerBuilder& builder) override {
        _journal.Add("Game.Configure");
        builder.RegisterInstance(_journal);
        builder.RegisterSingleton<Clock>().As<IClock>();
        builder.RegisterSingleton<Store>();
    }

private:
    Journal& _journal;
};

// Offers neither clock nor store: the probe's clock and Reporter's store come through the parent
// link.
class SceneScope : public LifetimeScope {
public:
    SceneScope(Journal& journal, Probe& registered) : _journal(journal), _registered(registered) {}

protected:
    void Configure(ContainerBuilder& builder) override {
        _journal.Add("Scene.Configure");
        builder.RegisterComponent(_registered);
        builder.RegisterEntryPoint<Reporter>();
    }

private:
    Journal& _journal;
    Probe& _registered;
};

// A scene as a loader leaves it: built, nothing awake. The scene scope's root comes first so that only
// the parent link can make the game scope build before it.
struct SceneStartTest : testing::Test {
    SceneStartTest() {
        Probe& player = sceneRoot.CreateChild("Player").AddComponent<Probe>(journal, "player");
        GameObject& ui = sceneRoot.CreateChild("Ui");
        ui.AddComponent<Probe>(journal, "ui");
        ui.CreateChild("Button").AddComponent<Probe>(journal, "button");
        sceneScope = &sceneRoot.AddComponent<SceneScope>(journal, player);
        gameScope = &gameRoot.AddComponent<GameScope>(journal);
        sceneScope->SetParentScope(gameScope);
        // Listing Ui covers its child Button as well. Player is listed although its probe is
        // registered too, to check that it is not injected twice.
        sceneScope->AddObjectToInject(ui);
        sceneScope->AddObjectToInject(player.GetGameObject());
    }

    // Only for names that are in the scene and carry a Probe, since both results are dereferenced
    // at once.
    Probe& ProbeOn(const char* name) { return *scene.Find(name)->GetComponent<Probe>(); }

    Journal journal;  // outlives the world, whose teardown still disposes into it
    World world;
    // Declared after the world they come from, because members initialise in this order; the
    // constructor body then finds both roots ready.
    Scene& scene = world.GetScene();
    GameObject& sceneRoot = scene.CreatePending("Scene");
    GameObject& gameRoot = scene.CreatePending("Game");
    SceneScope* sceneScope = nullptr;
    GameScope* gameScope = nullptr;
};

TEST_F(SceneStartTest, ScopesBuildParentsFirstAndInjectEverythingBeforeAnyAwake) {
    // The scene root is passed first, yet Game.Configure must lead the list. Clock appears when
    // the first probe needs it, Store only when Reporter does.
    StartScene({&sceneRoot, &gameRoot});
    // The registered probe is also on a listed object: it is injected once, with the registered ones.
    EXPECT_THAT(journal.Lines,
                ElementsAre("Game.Configure", "Scene.Configure", "Clock", "player.Construct", "ui.Construct",
                            "button.Construct", "Store", "Reporter", "Reporter.Initialize", "player.Awake",
                            "ui.Awake", "button.Awake"));
    for (const char* name : {"Player", "Ui", "Button"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ProbeOn(name).Resolver, sceneScope->GetContainer());
        // 7 is what the game scope's clock gives, so the value came through the parent link.
        EXPECT_EQ(ProbeOn(name).Time, 7);
    }
    EXPECT_EQ(sceneScope->GetContainer()->Parent(), gameScope->GetContainer());
}

TEST_F(SceneStartTest, InstantiateThroughTheResolverInjectsEveryComponentOfTheCopyBeforeItWakes) {
    StartScene({&sceneRoot, &gameRoot});
    Template level("Level", [&](GameObject& root) {
        root.AddComponent<Probe>(journal, "level");
        root.CreateChild("Segment").AddComponent<Probe>(journal, "segment");
    });
    // Cleared after the template is made, so the list below holds only what Instantiate causes.
    journal.Lines.clear();

    GameObject& copy = ProbeOn("Player").Resolver->Instantiate(level, &sceneRoot.GetTransform());
    EXPECT_THAT(journal.Lines,
                ElementsAre("level.Construct", "segment.Construct", "level.Awake", "segment.Awake"));
    EXPECT_EQ(copy.GetTransform().Parent(), &sceneRoot.GetTransform());
    EXPECT_EQ(copy.GetComponent<Probe>()->Resolver, sceneScope->GetContainer());
}

TEST_F(SceneStartTest, DestroyingAScopeComponentDisposesItsScope) {
    StartScene({&sceneRoot, &gameRoot});
    journal.Lines.clear();
    scene.Destroy(sceneRoot);
    scene.FlushDestroyed();
    // Only Reporter belongs to the scene scope. Store was made on its behalf but in the game
    // scope, so it stays until that scope goes too.
    EXPECT_THAT(journal.Lines, ElementsAre("Reporter.Dispose"));
    scene.Destroy(gameRoot);
    scene.FlushDestroyed();
    EXPECT_THAT(journal.Lines, ElementsAre("Reporter.Dispose", "Store.Dispose"));
}

// A scope may not become its own ancestor; the link that would close the loop is refused and the
// scene still starts with the links it had.
TEST_F(SceneStartTest, AParentLinkThatWouldLoopIsRefusedNamingTheScopes) {
    GameObject& levelRoot = scene.CreatePending("Level");
    auto& levelScope = levelRoot.AddComponent<LifetimeScope>();
    levelScope.SetParentScope(sceneScope);
    // The rows would close loops of one, two and three scopes. The expected text runs from the
    // child through its proposed parent and that parent's ancestors back to the child.
    struct Case {
        LifetimeScope* Child;
        LifetimeScope* Parent;
        std::string Loop;
    };
    const Case cases[] = {
        {sceneScope, sceneScope, "'Scene' -> 'Scene'"},
        {gameScope, sceneScope, "'Game' -> 'Scene' -> 'Game'"},
        {gameScope, &levelScope, "'Game' -> 'Level' -> 'Scene' -> 'Game'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loop);
        // Read before the attempt, because a refused link must leave the old one in place.
        LifetimeScope* before = c.Child->ParentScope();
        EXPECT_THAT([&] { c.Child->SetParentScope(c.Parent); },
                    testing::ThrowsMessage<std::invalid_argument>(
                        testing::Eq("a lifetime scope cannot be its own ancestor: " + c.Loop)));
        EXPECT_EQ(c.Child->ParentScope(), before);
    }
    StartScene({&sceneRoot, &gameRoot, &levelRoot});
    EXPECT_EQ(levelScope.GetContainer()->Parent(), sceneScope->GetContainer());
}

TEST_F(SceneStartTest, FailedBuildPropagatesAndWakesNothing) {
    sceneScope->SetParentScope(nullptr);  // nothing offers IClock now
    // The scene scope now has no parent and is built first. It fails after Configure, when the
    // registered probe needs its clock, so neither Game.Configure nor a Construct or Awake line
    // follows.
    EXPECT_THROW(StartScene({&sceneRoot, &gameRoot}), std::runtime_error);
    EXPECT_FALSE(sceneRoot.Registered());
    EXPECT_THAT(journal.Lines, ElementsAre("Scene.Configure"));
}

}  // namespace
}  // namespace tb::di::test
