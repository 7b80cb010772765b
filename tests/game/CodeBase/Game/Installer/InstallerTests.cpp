/*
 * Checks how an installer injects its declared members, files the marked ones as listeners and
 * passes engine and game events on to them. A test creates a pending object, adds the installer,
 * injects it and registers it with the scene; then it steps frames, toggles or destroys the
 * installer. Listeners write each call into a shared journal, and its order is what most checks
 * compare. A listener's Hook lets a test act, or throw, from inside a notification.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/Installer.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "tests/game/CodeBase/Game/GameManager/RoleListener.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Game {
namespace {

using namespace test;

// Lets members report, from their Construct, how many listeners their installer has filed so far.
struct FiledProbe {
    // Set by the fixture before injection, since Construct dereferences it.
    const Infrastructure::IdentitySet<IMonoEventListener>* Filed = nullptr;
};

// Copies the set in its iteration order, so that ElementsAre can check the order of filing as well
// as the content.
template <class T>
std::vector<T*> Items(const Infrastructure::IdentitySet<T>& set) {
    return {set.begin(), set.end()};
}

// A member object with an injected construct step.
template <class... Roles>
struct Member : RoleListener<Roles...> {
    using RoleListener<Roles...>::RoleListener;
    void Construct(FiledProbe& probe) {
        this->Note("Construct(filed " + std::to_string(probe.Filed->Size()) + ")");
    }
};

// Stands in for an engine part such as a rigid body: injected, but has no construct step.
struct EnginePart {};

// Opens the sets to the tests.
class TestInstaller : public Installer {
public:
    using Installer::MonoEventListeners;
    using Installer::StartListeners;
};

// Declares its members the way the game's installers do: fields in declaration order.
class Ball : public TestInstaller {
public:
    explicit Ball(std::vector<std::string>& journal)
        : Paint(journal, "Paint"),
          Unmarked(journal, "Unmarked"),
          View(journal, "View"),
          Sound(journal, "Sound") {}

    EnginePart* Body = &_body;
    // A marked member that is null: discovery must pass over it without a failure or an entry in
    // the set.
    EnginePart* Missing = nullptr;
    Member<Awoken> Paint;
    Member<Awoken> Unmarked;
    Member<Started> View;  // a game listener, but not a mono-event one
    Member<Awoken, Begun> Sound;

protected:
    // The order of these calls is the order of injection and filing that the first test expects,
    // so keep the two in step.
    void DeclareMembers(MemberList& members) override {
        members.Add(Body);
        members.Add(MonoEventListener{}, Missing);
        members.Add(MonoEventListener{}, Paint);
        members.Add(Unmarked);
        members.Add(MonoEventListener{}, View);
        members.Add(MonoEventListener{}, Sound);
    }

private:
    EnginePart _body;
};

// Declares whatever the test hands it.
class ScriptedInstaller : public TestInstaller {
public:
    // Must be set before the installer declares its members, because calling an empty
    // std::function throws.
    std::function<void(MemberList&)> Declare;

protected:
    void DeclareMembers(MemberList& members) override { Declare(members); }
};

struct InstallerTest : testing::Test {
    InstallerTest() {
        world.GetTime().SetFixedDeltaTime(100);  // frames without physics steps
        tb::di::ContainerBuilder builder;
        builder.RegisterInstance(manager);
        builder.RegisterInstance(probe);
        scope = builder.Build();
    }

    // The order is fixed: injection comes before Register, which runs the creation step and so the
    // Awake calls. With inject false, the installer reaches that step without its dependencies.
    template <class T, class... Args>
    T& Create(bool inject, Args&&... args) {
        tb::GameObject& object = scene.CreatePending("Installer");
        T& installer = object.AddComponent<T>(std::forward<Args>(args)...);
        // Has to precede Inject, during which the members' Construct reads the size of this set.
        probe.Filed = &installer.MonoEventListeners;
        if (inject) installer.Inject(*scope);
        scene.Register(object);
        return installer;
    }

    // The same listener in every marked member of a scripted installer.
    template <class Listener>
    ScriptedInstaller& CreateWith(std::initializer_list<Listener*> listeners, bool inject = true) {
        std::vector<Listener*> held(listeners);
        tb::GameObject& object = scene.CreatePending("Installer");
        ScriptedInstaller& installer = object.AddComponent<ScriptedInstaller>();
        // The vector is captured by copy, so the stored function does not depend on locals of this
        // call.
        installer.Declare = [held](MemberList& list) {
            for (Listener* listener : held) list.Add(MonoEventListener{}, *listener);
        };
        probe.Filed = &installer.MonoEventListeners;
        if (inject) installer.Inject(*scope);
        scene.Register(object);
        return installer;
    }

    // The fixture owns each listener through a pointer, so the returned reference stays valid
    // while _owned grows.
    template <class T>
    T& Listener(const std::string& name) {
        auto listener = std::make_unique<T>(journal, name);
        T& made = *listener;
        _owned.push_back(std::move(listener));
        return made;
    }

    void Destroy(tb::Component& component) {
        scene.Destroy(component.GetGameObject());
        // Carries out the destruction now instead of leaving it pending, so the journal can be
        // checked right after.
        scene.FlushDestroyed();
    }

    // Declared first and so destroyed last: listeners may still write to it while the world is
    // torn down.
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Noter>> _owned;  // listeners outlive the world, which disables them last
    FiledProbe probe;
    tb::World world;
    tb::Scene& scene = world.GetScene();
    tb::app::HeadlessRunner runner{world};
    GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    std::shared_ptr<tb::di::Container> scope;
};

TEST_F(InstallerTest, DiscoveryInjectsEveryMemberInOrderAndFilesMarkedListenersOneByOne) {
    Ball& ball = Create<Ball>(true, journal);
    // The counts show filing one by one: Paint sees 0 and is filed, so Unmarked sees 1. Unmarked
    // has no mark and View is no mono-event listener, so neither is filed and Sound still sees 1.
    EXPECT_THAT(journal, ElementsAre("Paint.Construct(filed 0)", "Unmarked.Construct(filed 1)",
                                     "View.Construct(filed 1)", "Sound.Construct(filed 1)", "Paint.Awake",
                                     "Sound.Awake"));
    EXPECT_THAT(Items(ball.MonoEventListeners), ElementsAre(&ball.Paint, &ball.Sound));
    // Sound is here for its Begun role. View has the Started role, which concerns the start of the
    // game, and is not in this set.
    EXPECT_THAT(Items(ball.StartListeners), ElementsAre(&ball.Sound));
}

TEST_F(InstallerTest, AnObjectHeldByTwoMarkedMembersIsCollectedOnceAndToldOnce) {
    auto& shared = Listener<Member<Awoken, Enabled, Begun, Updated>>("Shared");
    ScriptedInstaller& installer = CreateWith({&shared, &shared});
    runner.Step();
    // Injection goes by member, so the shared object is constructed twice, and the second time it
    // sees itself filed. Notification goes by the set, so each later call comes once.
    EXPECT_THAT(journal, ElementsAre("Shared.Construct(filed 0)", "Shared.Construct(filed 1)", "Shared.Awake",
                                     "Shared.Enabled", "Shared.Start", "Shared.Update"));
    EXPECT_EQ(installer.MonoEventListeners.Size(), 1u);
}

TEST_F(InstallerTest, EnablingNotifiesBeforeRegisteringAndDisablingNotifiesBeforeWithdrawing) {
    auto& listener = Listener<RoleListener<Enabled, Disabled, Started>>("L");
    // Only a registered listener hears a game start from inside its own notification.
    listener.Hook = [&](std::string_view call) {
        // Started is left out because starting the game from its own notification would recurse.
        if (call != "Started") manager.StartGame();
    };
    ScriptedInstaller& installer = CreateWith({&listener});
    installer.SetEnabled(false);
    installer.SetEnabled(true);
    // L.Started follows only L.Disabled: at that point the listener is still registered. During
    // both L.Enabled calls it is not registered, so the game start passes it by.
    EXPECT_THAT(journal, ElementsAre("L.Enabled", "L.Disabled", "L.Started", "L.Enabled"));
    listener.Hook = nullptr;  // the world's teardown disables the installer after GameManager is gone
}

TEST_F(InstallerTest, ListenersGetFramesOnlyWhileEnabledAndStartOnlyOnce) {
    auto& listener = Listener<RoleListener<Begun, Updated>>("L");
    ScriptedInstaller& installer = CreateWith({&listener});
    runner.Step();
    installer.SetEnabled(false);
    runner.Step();
    installer.SetEnabled(true);
    runner.Step();
    // Three frames run, the second while disabled, which leaves two updates. Enabling again does
    // not repeat Start.
    EXPECT_THAT(journal, ElementsAre("L.Start", "L.Update", "L.Update"));
}

TEST_F(InstallerTest, GameStartReachesACollectedListenerOnlyWhileTheInstallerIsEnabled) {
    auto& listener = Listener<RoleListener<Started, Updated>>("L");
    ScriptedInstaller& installer = CreateWith({&listener});
    installer.SetEnabled(false);
    manager.StartGame();
    EXPECT_THAT(journal, IsEmpty());
    // The game start missed while disabled is not made up for on enabling; it takes a new one to
    // reach the listener.
    installer.SetEnabled(true);
    manager.StartGame();
    EXPECT_THAT(journal, ElementsAre("L.Started"));
}

TEST_F(InstallerTest, DisposalHappensOnceAtDestructionWhetherEnabledOrNot) {
    for (bool enabledAtDestruction : {true, false}) {
        journal.clear();
        auto& listener = Listener<RoleListener<Disposed, Disabled>>("L");
        ScriptedInstaller& installer = CreateWith({&listener});
        installer.SetEnabled(false);
        EXPECT_THAT(journal, ElementsAre("L.Disabled"));
        installer.SetEnabled(enabledAtDestruction);
        journal.clear();
        Destroy(installer);
        // An installer that is still enabled is disabled first and then disposed; one already
        // disabled gets no second Disabled call.
        if (enabledAtDestruction) {
            EXPECT_THAT(journal, ElementsAre("L.Disabled", "L.Dispose"));
        } else {
            EXPECT_THAT(journal, ElementsAre("L.Dispose"));
        }
    }
}

TEST_F(InstallerTest, AFailureEndsItsStepAndIsReportedByTheEngine) {
    // Each pass makes A throw in one step and checks that B, next in order, is not reached in that
    // step.
    for (std::string failing : {"Construct", "Awake", "Enabled", "Start", "Disabled", "Dispose"}) {
        journal.clear();
        tb::test::LogCapture log;
        using Full = Member<Awoken, Enabled, Begun, Disabled, Disposed>;
        auto& first = Listener<Full>("A");
        auto& second = Listener<Full>("B");
        first.Hook = [failing](std::string_view call) {
            if (call.starts_with(failing)) throw std::runtime_error("member failed");
        };
        ScriptedInstaller& installer = CreateWith({&first, &second});
        runner.Step();
        // Disabling and then destroying drives the last two steps, Disabled and Dispose.
        installer.SetEnabled(false);
        Destroy(installer);
        auto reached = [&](const std::string& call) {
            // Matched by prefix because a Construct line ends with its count, as in
            // "A.Construct(filed 0)".
            return std::ranges::any_of(journal,
                                       [&](const std::string& line) { return line.starts_with(call); });
        };
        EXPECT_TRUE(reached("A." + failing)) << failing;
        EXPECT_FALSE(reached("B." + failing)) << failing;
        if (failing == "Construct") {
            // A failed injection also keeps the creation step from telling the listeners, so not
            // even A hears Awake.
            EXPECT_FALSE(reached("A.Awake"));
        }
        EXPECT_TRUE(log.Contains("member failed")) << failing;
    }
}

TEST_F(InstallerTest, AnInstallerThatWasNotInjectedReportsItAndStaysHarmless) {
    tb::test::LogCapture log;
    auto& listener = Listener<Member<Awoken, Updated>>("L");
    ScriptedInstaller& installer = CreateWith({&listener}, false);
    runner.Step();
    installer.SetEnabled(false);
    // Neither creation, a frame nor disabling may reach a listener of an installer that was never
    // injected.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(log.Contains("was not injected before its creation step"));
}

TEST_F(InstallerTest, DisablingAfterTheGameManagerWentStillNotifiesTheListeners) {
    auto& listener = Listener<RoleListener<Disabled, Updated>>("L");
    ScriptedInstaller& installer = CreateWith({&listener});
    // With the manager gone there is nothing to withdraw from, but the listener must still hear
    // Disabled.
    Destroy(manager);
    installer.SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("L.Disabled"));
}

}  // namespace
}  // namespace Pomrel::Game
