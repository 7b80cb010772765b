/*
 * Pins down the order in which a scene calls its components back, from waking to the release of
 * their memory, and which world counts as current meanwhile. Components append a line to a shared
 * journal in each callback, the tests drive them with single frames or an explicit flush of
 * destroyed objects, and the journal is then compared in full or in part. Because creation itself
 * already writes lines, several tests clear the journal just before the step they are about. The
 * journal has to outlive the world, since teardown calls back too.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace tb {
namespace {

using test::Recorder;

struct LifecycleTest : testing::Test {
    LifecycleTest() { world.GetTime().SetFixedDeltaTime(100); }  // no fixed steps in these frames

    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    // The runner and the scene reference both bind to `world`, and members are initialised in the
    // order of their declaration, so these must stay below it.
    app::HeadlessRunner runner{world};
    Scene& scene = world.GetScene();
};

TEST_F(LifecycleTest, NewComponentWakesAndEnablesAtOnceThenStartsBeforeItsFirstFrame) {
    GameObject& obj = scene.CreateObject("A");
    obj.AddComponent<Recorder>(journal);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
    runner.Step();
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    GameObject& obj = scene.CreatePending("A");
    // On a registered object AddComponent would run OnEnable before returning. A pending object
    // leaves time to disable the component first, and Register then finds it disabled.
    auto& rec = obj.AddComponent<Recorder>(journal);
    rec.SetEnabled(false);
    scene.Register(obj);
    runner.Step();
    EXPECT_THAT(journal, ElementsAre("Awake"));
    rec.SetEnabled(true);
    runner.Step();
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable) {
    GameObject& obj = scene.CreateObject("A");
    auto& rec = obj.AddComponent<Recorder>(journal);
    runner.Step();
    rec.SetEnabled(false);
    rec.SetEnabled(true);
    // Drops the OnDisable and OnEnable that the toggle has just written, so that a second Start
    // would be the only extra line in the next frame.
    journal.clear();
    runner.Step();
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDelaysAwakeUntilFirstActivation) {
    GameObject& obj = scene.CreatePending("A");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(journal);
    // Registering an inactive object runs no callback, and neither does the frame after it; Awake
    // is put off, not skipped, and comes inside SetActive(true).
    scene.Register(obj);
    runner.Step();
    EXPECT_THAT(journal, IsEmpty());
    obj.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(journal, "child");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // This frame must add nothing: the child's own flag is still on, but its parent is inactive,
    // so it gets neither Start nor Update. Start is still owed when the parent comes back and
    // would come with the next frame, which the test doesn't run.
    runner.Step();
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST_F(LifecycleTest, BatchRegistrationWakesEverythingBeforeEnablingAnything) {
    GameObject& a = scene.CreatePending("A");
    a.AddComponent<Recorder>(journal, "a");
    GameObject& b = scene.CreatePending("B");
    b.AddComponent<Recorder>(journal, "b");
    // The expected order shows two passes over the batch, so an OnEnable may rely on the Awake of
    // the other objects registered with it.
    scene.Register({&a, &b});
    EXPECT_THAT(journal, ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    struct Killer : Component {
        GameObject* Victim = nullptr;
        // Destroy is called in the middle of a frame here. It marks the victim, whose LateUpdate
        // still follows, and the runner's step carries the destruction out at its end.
        void Update() override { GetScene().Destroy(*Victim); }
    };
    GameObject& victim = scene.CreateObject("Victim");
    victim.AddComponent<Recorder>(journal);
    GameObject& killerObj = scene.CreateObject("Killer");
    auto& killer = killerObj.AddComponent<Killer>();
    // Can be set after AddComponent because Update, the one reader of the pointer, doesn't run
    // before the first step.
    killer.Victim = &victim;
    WeakRef<GameObject> handle(victim);
    journal.clear();
    runner.Step();
    // The victim still ran its own frame, then went at the end of it.
    EXPECT_THAT(journal, ElementsAre("Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(scene.Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(journal);
    WeakRef<GameObject> childRef(child);
    scene.Destroy(parent);
    // No frame runs in this test, so the flush that would end one is called by hand. The child was
    // never passed to Destroy; it goes with its parent.
    scene.FlushDestroyed();
    EXPECT_FALSE(childRef.Alive());
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable", "OnDestroy"));
}

// Adds recorders (enough to make the object's list of components grow) from one of its own callbacks.
struct AddsRecorders : Component {
    AddsRecorders(std::vector<std::string>& journal, bool fromOnDisable, bool toAChild)
        : Journal(journal), FromOnDisable(fromOnDisable), ToAChild(toAChild) {}
    void OnDisable() override {
        // The flag picks one of the two callbacks, so Add runs once for each destroyed adder,
        // either while the OnDisables are being called or after they are through.
        if (FromOnDisable) Add();
    }
    void OnDestroy() override {
        if (!FromOnDisable) Add();
    }
    void Add() {
        GameObject& target = ToAChild ? GetGameObject().CreateChild("Added") : GetGameObject();
        // The additions happen while the teardown is walking the components of the same object,
        // or, with a child as the target, while it is walking the tree. Growing the list may move
        // its storage, so the walk can't rely on iterators or references into it.
        for (int i = 0; i < 8; ++i) target.AddComponent<Recorder>(Journal, "added");
    }

    std::vector<std::string>& Journal;
    bool FromOnDisable;
    bool ToAChild;
};

// Runs the four combinations of callback and target. The target doesn't change the expected
// journal: a child created during the teardown ends just as components added to the object itself
// do.
TEST_F(LifecycleTest, WhatTheLastCallbacksOfADestroyedObjectAddEndsWithItWithEveryCallback) {
    for (bool fromOnDisable : {true, false}) {
        for (bool toAChild : {false, true}) {
            SCOPED_TRACE(std::string(fromOnDisable ? "OnDisable" : "OnDestroy") + " adds to " +
                         (toAChild ? "a child" : "its object"));
            GameObject& object = scene.CreateObject("Adder");
            object.AddComponent<AddsRecorders>(journal, fromOnDisable, toAChild);
            object.AddComponent<Recorder>(journal, "own");  // walked after the list has grown
            WeakRef<GameObject> handle(object);
            journal.clear();
            scene.Destroy(object);
            scene.FlushDestroyed();
            EXPECT_FALSE(handle.Alive());
            // Each added one wakes and enables at once; every OnDisable of a round comes before its
            // OnDestroys.
            std::vector<std::string> added;
            for (int i = 0; i < 8; ++i) added.insert(added.end(), {"added.Awake", "added.OnEnable"});
            std::vector<std::string> expected;
            if (fromOnDisable) {
                // The adder comes before "own" in the list, so its additions wake and enable
                // before "own" is disabled.
                expected = added;
                expected.push_back("own.OnDisable");
            } else {
                expected = {"own.OnDisable"};
                expected.insert(expected.end(), added.begin(), added.end());
            }
            // Recorders added from an OnDisable join the round still running: they are disabled
            // after "own" and before the first OnDestroy.
            if (fromOnDisable) expected.insert(expected.end(), 8, "added.OnDisable");
            expected.push_back("own.OnDestroy");
            // Recorders added from an OnDestroy come too late for the first round of OnDisables. A
            // second round follows "own.OnDestroy" and disables all eight before it destroys them,
            // so none misses its OnDisable.
            if (!fromOnDisable) expected.insert(expected.end(), 8, "added.OnDisable");
            expected.insert(expected.end(), 8, "added.OnDestroy");
            EXPECT_THAT(journal, ElementsAreArray(expected));
        }
    }
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& obj = scene.CreateObject("A");
    auto& rec = obj.AddComponent<Recorder>(journal);
    scene.Destroy(rec);
    // Destroying a component is deferred like destroying an object: it can still be found until
    // the flush.
    EXPECT_NE(obj.GetComponent<Recorder>(), nullptr);
    scene.FlushDestroyed();
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(scene.Find("A"), nullptr);
}

TEST_F(LifecycleTest, TemplateBuildsItsWholeTreeBeforeAnyAwake) {
    std::vector<std::string> seenInAwake;
    struct Probe : Component {
        std::vector<std::string>* Seen = nullptr;
        void Awake() override {
            // Counts the tree from its root, whichever object the probe sits on. The root and its
            // one child make 2 for both probes; had the root's probe woken as soon as it was
            // added, it would have seen 1.
            Seen->push_back(std::to_string(GetTransform().Root().GetGameObject().Subtree().size()));
        }
    };
    Template tpl("Thing", [&](GameObject& root) {
        // `Seen` is filled in after AddComponent returns, which works because a template's
        // components don't wake while it is being built. Awake would otherwise go through a null
        // pointer.
        root.AddComponent<Probe>().Seen = &seenInAwake;
        root.CreateChild("Child").AddComponent<Probe>().Seen = &seenInAwake;
    });
    bool injectedBeforeAwake = false;
    // The callback given to Instantiate runs between building the tree and waking it, which makes
    // it the place to hand dependencies to the new components.
    GameObject& made = scene.Instantiate(tpl, nullptr, [&](GameObject&) { injectedBeforeAwake = seenInAwake.empty(); });
    EXPECT_EQ(made.Name(), "Thing");
    EXPECT_TRUE(injectedBeforeAwake);
    EXPECT_THAT(seenInAwake, ElementsAre("2", "2"));
}

TEST_F(LifecycleTest, AFailingCallbackIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    test::LogCapture log;
    struct Broken : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The exception thrown by this object's Update must not leave Step, nor keep the other object
    // from getting its own Update in the same frame.
    scene.CreateObject("Bad").AddComponent<Broken>();
    scene.CreateObject("Good").AddComponent<Recorder>(journal);
    runner.Step();
    EXPECT_TRUE(log.Contains("Update failed"));
    EXPECT_TRUE(log.Contains("'Bad': boom"));
    EXPECT_THAT(journal, testing::Contains("Update"));
}

TEST_F(LifecycleTest, FindFirstObjectByTypeSkipsInactiveObjects) {
    // Created first, so that it would be the likely match if inactive objects were counted.
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Recorder>(journal);
    hidden.SetActive(false);
    GameObject& shown = scene.CreateObject("Shown");
    auto& expected = shown.AddComponent<Recorder>(journal);
    EXPECT_EQ(scene.FindFirstObjectByType<Recorder>(), &expected);
}

TEST_F(LifecycleTest, SceneChangeKeepsOnlyPersistentObjects) {
    GameObject& kept = scene.CreateObject("Kept");
    kept.CreateChild("KeptChild");
    // The mark is set on the child, yet the parent must survive as well: persistence covers the
    // whole tree the object belongs to, not just the object and what hangs below it.
    kept.GetTransform().Children()[0]->GetGameObject().DontDestroyOnLoad();
    scene.CreateObject("Dropped");
    scene.UnloadNonPersistent();
    scene.FlushDestroyed();
    EXPECT_NE(scene.Find("Kept"), nullptr);
    EXPECT_NE(scene.Find("KeptChild"), nullptr);
    EXPECT_EQ(scene.Find("Dropped"), nullptr);
}

TEST_F(LifecycleTest, RoutineTokenIsCancelledWhenTheObjectGoesInactive) {
    GameObject& obj = scene.CreateObject("A");
    auto& rec = obj.AddComponent<Recorder>(journal);
    CancellationToken token = rec.RoutineToken();
    rec.SetEnabled(false);
    // Disabling the component leaves its routines running; deactivating the object is what cancels
    // them.
    EXPECT_FALSE(token.IsCancellationRequested());
    obj.SetActive(false);
    EXPECT_TRUE(token.IsCancellationRequested());
    // A token asked for after the cancellation is a fresh one, so routines started later don't
    // begin cancelled.
    EXPECT_FALSE(rec.RoutineToken().IsCancellationRequested());
}

TEST(WorldTeardown, DestroyingTheWorldDisablesAndDestroysEveryObject) {
    std::vector<std::string> journal;
    {
        // The inner block ends the world before the journal is read, while the journal itself is
        // still there to be written to.
        World world;
        world.GetScene().CreateObject("A").AddComponent<Recorder>(journal);
    }
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable", "OnDestroy"));
}

TEST(WorldCurrent, IsTheNewestLivingWorldWhateverOrderWorldsEndIn) {
    // Whatever was current before the test, possibly nothing. The last check expects it back, so
    // the test doesn't depend on what ran earlier.
    World* outer = World::TryCurrent();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    // Takes a world out of the middle. `c` stays current, and when `c` goes the choice must fall
    // back past the dead `b` to `a`.
    b.reset();
    EXPECT_EQ(World::TryCurrent(), c.get());
    c.reset();
    EXPECT_EQ(World::TryCurrent(), a.get());
    auto d = std::make_unique<World>();
    a.reset();
    EXPECT_EQ(World::TryCurrent(), d.get());
    d.reset();
    EXPECT_EQ(World::TryCurrent(), outer);
}

// Notes in the callbacks of its frame and of its world's teardown whether its world is the current one.
struct NotesCurrentWorld : Component {
    NotesCurrentWorld(World& world, std::vector<std::string>& journal) : Own(world), Journal(journal) {}
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& step) {
        // Compares addresses: "here" means that the current world is the very one the component
        // was built with.
        Journal.push_back(step + (World::TryCurrent() == &Own ? " here" : " elsewhere"));
    }

    World& Own;
    std::vector<std::string>& Journal;
};

TEST(WorldCurrent, IsTheWorldRunningAFrameOrItsTeardownWhateverWorldsAreNewer) {
    std::vector<std::string> journal;
    auto older = std::make_unique<World>();
    older->GetScene().CreateObject("A").AddComponent<NotesCurrentWorld>(*older, journal);
    World newer;
    EXPECT_EQ(World::TryCurrent(), &newer);
    // A frame makes its own world current for as long as it runs and then puts the former one
    // back, as the check after it shows.
    app::HeadlessRunner(*older).Step();
    EXPECT_EQ(World::TryCurrent(), &newer);
    older.reset();
    EXPECT_THAT(journal, ElementsAre("Start here", "Update here", "OnDestroy here"));
}

// Notes its OnDestroy, its destruction hooks and the moment its memory goes.
struct Hooked : Component {
    explicit Hooked(std::vector<std::string>& journal) : Journal(journal) {}
    ~Hooked() override { Journal.push_back("freed"); }
    void OnDestroy() override { Journal.push_back("OnDestroy"); }
    void Hook() {
        // The registration is stored because a hook lasts only as long as its registration, as the
        // next statement shows: reset takes that hook out again, and "dropped hook" must not turn
        // up in any journal.
        Kept = WhenDestroyed([this] { Journal.push_back("hook"); });
        WhenDestroyed([this] { Journal.push_back("dropped hook"); }).reset();
    }

    std::vector<std::string>& Journal;
    // As a member it is destroyed after the destructor's body has written "freed". Since "hook" is
    // expected before that line, the hooks must run before the destructor does.
    DestructionHooks::Registration Kept;
};

// One way for a component to end: its label for failure messages, the steps that bring the end
// about, and the lines expected once the world is gone too.
struct ComponentEnd {
    std::string Name;
    std::function<void(World&, std::vector<std::string>&)> Run;
    std::vector<std::string> Journal;
};

TEST(DestructionHooks, RunAfterOnDestroyAndBeforeTheMemoryGoesWhicheverWayAComponentEnds) {
    const std::vector<ComponentEnd> ends = {
        {"object destroyed",
         [](World& world, std::vector<std::string>& journal) {
             Hooked& c = world.GetScene().CreateObject("A").AddComponent<Hooked>(journal);
             c.Hook();
             world.GetScene().Destroy(c.GetGameObject());
             world.GetScene().FlushDestroyed();
         },
         {"OnDestroy", "hook", "freed"}},
        {"component destroyed",
         [](World& world, std::vector<std::string>& journal) {
             Hooked& c = world.GetScene().CreateObject("A").AddComponent<Hooked>(journal);
             c.Hook();
             world.GetScene().Destroy(c);
             world.GetScene().FlushDestroyed();
         },
         {"OnDestroy", "hook", "freed"}},
        {"world torn down",
         [](World& world, std::vector<std::string>& journal) {
             // Destroys nothing itself: the world's own end, after Run returns, has to do it.
             world.GetScene().CreateObject("A").AddComponent<Hooked>(journal).Hook();
         },
         {"OnDestroy", "hook", "freed"}},
        {"template copy discarded",  // never woke up, so no OnDestroy
         [](World& world, std::vector<std::string>& journal) {
             // The callback throws after the tree is built and before it wakes, so Instantiate
             // passes the exception on and discards the copy. The hook still runs, although
             // OnDestroy doesn't.
             Template tpl("A", [&](GameObject& root) { root.AddComponent<Hooked>(journal).Hook(); });
             EXPECT_THROW(world.GetScene().Instantiate(tpl, nullptr,
                                                       [](GameObject&) { throw std::runtime_error("no"); }),
                          std::runtime_error);
         },
         {"hook", "freed"}},
    };
    for (const ComponentEnd& end : ends) {
        SCOPED_TRACE(end.Name);
        std::vector<std::string> journal;
        {
            World world;
            end.Run(world, journal);
        }
        EXPECT_THAT(journal, ElementsAreArray(end.Journal));
    }
}

}  // namespace
}  // namespace tb
