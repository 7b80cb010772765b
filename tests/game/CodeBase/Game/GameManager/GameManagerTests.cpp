/*
 * Checks how the game manager registers listeners, dispatches lifecycle and frame calls to them
 * and tracks its state. Listeners write their calls into a shared journal, so each test reads
 * order, repeats and omissions from one list. Lifecycle calls are made on the manager directly,
 * while frame calls arrive through the runner's Step or Run. Hooks inside listeners throw or
 * change the registries in the middle of a dispatch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "CodeBase/Game/GameManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "tests/game/CodeBase/Game/GameManager/RoleListener.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Game {
namespace {

using namespace test;

struct GameManagerTest : testing::Test {
    // The timing test expects exactly one FixedUpdate in each Step; with another step length a
    // frame could hold none or several.
    GameManagerTest() { world.GetTime().SetFixedDeltaTime(1.0f / 60.0f); }  // one physics step a frame

    std::vector<std::string> journal;
    tb::World world;
    tb::app::HeadlessRunner runner{world};
    GameManager& manager = world.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
};

// One AddListener call has to serve all three roles, and one RemoveListener call has to end them
// all, so the same three operations leave the journal empty the second time.
TEST_F(GameManagerTest, AListenerWithSeveralRolesIsAddedOnceAndRemovedFromAllAtOnce) {
    RoleListener<Started, Finished, Updated> listener(journal, "L");
    manager.AddListener(listener);
    manager.StartGame();
    manager.FinishGame();
    runner.Step();
    EXPECT_THAT(journal, ElementsAre("L.Started", "L.Finished", "L.Update"));

    journal.clear();
    manager.RemoveListener(listener);
    manager.StartGame();
    manager.FinishGame();
    runner.Step();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(GameManagerTest, AddingTwiceKeepsOneEntryThatOneRemovalTakesOut) {
    RoleListener<Started> listener(journal, "L");
    manager.AddListener(listener);
    manager.AddListener(listener);
    manager.StartGame();
    // A duplicate entry would show here as two lines, or further down as a line that survives the
    // single removal.
    EXPECT_THAT(journal, ElementsAre("L.Started"));
    manager.RemoveListener(listener);
    manager.StartGame();
    EXPECT_THAT(journal, ElementsAre("L.Started"));
}

TEST_F(GameManagerTest, ObjectsOutsideTheRegistriesAreIgnored) {
    RoleListener<Started> member(journal, "Member");
    RoleListener<Started> stranger(journal, "Stranger");
    // Neither of these roles belongs to a registry of the manager, so adding and removing this
    // listener must both pass without effect.
    RoleListener<Begun, Awoken> installerOnly(journal, "InstallerOnly");
    manager.AddListener(member);
    manager.AddListener(installerOnly);
    manager.RemoveListener(stranger);
    manager.RemoveListener(installerOnly);
    manager.StartGame();
    EXPECT_THAT(journal, ElementsAre("Member.Started"));
}

TEST_F(GameManagerTest, DispatchFollowsInsertionOrderAndAReAddedListenerComesLast) {
    RoleListener<LevelStarted> a(journal, "A");
    RoleListener<LevelStarted> b(journal, "B");
    manager.AddListeners(std::vector<IGameListener*>{&a, &b});
    manager.StartLevel();
    manager.RemoveListener(a);
    manager.AddListener(a);
    manager.StartLevel();
    // The journal is not cleared between the two starts. The first gives A, B; removing and adding
    // A again moves it behind B, so the second gives B, A.
    EXPECT_THAT(journal, ElementsAre("A.LevelStarted", "B.LevelStarted", "B.LevelStarted", "A.LevelStarted"));
}

TEST_F(GameManagerTest, LifecycleOperationsSetTheirStateWhateverTheStateWas) {
    using Op = void (GameManager::*)();
    struct Case {
        std::vector<Op> Calls;
        GameState Expected;
    };
    // Calls run from left to right on a new manager, which starts OFF. StartLevel leaves the state
    // alone, and the other operations need no particular state before them: ResumeGame without a
    // pause still gives PLAYING.
    const Case cases[] = {
        {{}, GameState::OFF},
        {{&GameManager::StartLevel}, GameState::OFF},
        {{&GameManager::StartGame}, GameState::PLAYING},
        {{&GameManager::StartGame, &GameManager::StartGame}, GameState::PLAYING},
        {{&GameManager::StartGame, &GameManager::PauseGame}, GameState::PAUSED},
        {{&GameManager::PauseGame, &GameManager::ResumeGame}, GameState::PLAYING},
        {{&GameManager::ResumeGame}, GameState::PLAYING},
        {{&GameManager::FinishGame}, GameState::FINISHED},
        {{&GameManager::FinishGame, &GameManager::FinishGame}, GameState::FINISHED},
        {{&GameManager::FinishGame, &GameManager::StartGame}, GameState::PLAYING},
        {{&GameManager::StartGame, &GameManager::StartLevel}, GameState::PLAYING},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A manager of its own for each case keeps the state of one case out of the next.
        GameManager& fresh = world.GetScene().CreateObject("Fresh").AddComponent<GameManager>();
        for (Op call : cases[i].Calls) (fresh.*call)();
        EXPECT_EQ(fresh.State(), cases[i].Expected) << "case " << i;
    }
}

// Repeating StartGame or FinishGame does not change the state but must still notify, hence the
// doubled entries.
TEST_F(GameManagerTest, EveryCallDispatchesAgainToTheListenersStillRegistered) {
    RoleListener<Started, Paused, Resumed, Finished> listener(journal, "L");
    manager.AddListener(listener);
    manager.StartGame();
    manager.StartGame();
    manager.PauseGame();
    manager.ResumeGame();
    manager.FinishGame();
    manager.FinishGame();
    EXPECT_THAT(journal,
                ElementsAre("L.Started", "L.Started", "L.Paused", "L.Resumed", "L.Finished", "L.Finished"));
}

TEST_F(GameManagerTest, AFailingListenerEndsTheDispatchAndTheStateStays) {
    using Op = void (GameManager::*)();
    struct Case {
        Op Call;
        const char* FailingCall;
    };
    const Case cases[] = {
        {&GameManager::StartGame, "Started"},       {&GameManager::PauseGame, "Paused"},
        {&GameManager::ResumeGame, "Resumed"},      {&GameManager::FinishGame, "Finished"},
        {&GameManager::StartLevel, "LevelStarted"},
    };
    for (const Case& c : cases) {
        journal.clear();
        GameManager& fresh = world.GetScene().CreateObject("Fresh").AddComponent<GameManager>();
        RoleListener<Started, Paused, Resumed, Finished, LevelStarted> failing(journal, "A");
        RoleListener<Started, Paused, Resumed, Finished, LevelStarted> after(journal, "B");
        // The hook runs after the call is noted, so A's line is in the journal although A throws.
        failing.Hook = [](std::string_view) { throw std::runtime_error("listener failed"); };
        fresh.AddListener(failing);
        fresh.AddListener(after);
        EXPECT_THROW((fresh.*c.Call)(), std::runtime_error) << c.FailingCall;
        EXPECT_THAT(journal, ElementsAre(std::string("A.") + c.FailingCall));
        // The state still reads OFF after the throw, so an operation may set its new state only
        // once the dispatch has succeeded. For StartLevel this shows little, as it does not change
        // the state anyway.
        EXPECT_EQ(fresh.State(), GameState::OFF) << c.FailingCall;
    }
}

TEST_F(GameManagerTest, TimingIsForwardedInEveryStateInTheEnginesFrameOrder) {
    RoleListener<Updated, FixedUpdated, LateUpdated> listener(journal, "L");
    manager.AddListener(listener);
    const std::function<void()> enterState[] = {
        [] {},
        [&] { manager.StartGame(); },
        [&] { manager.PauseGame(); },
        [&] { manager.FinishGame(); },
    };
    // The same manager goes through OFF, PLAYING, PAUSED and FINISHED in turn, and the clear drops
    // the entries of the previous round.
    for (const auto& enter : enterState) {
        enter();
        journal.clear();
        runner.Step();
        EXPECT_THAT(journal, ElementsAre("L.FixedUpdate", "L.Update", "L.LateUpdate"))
            << "state " << static_cast<int>(manager.State());
    }
}

TEST_F(GameManagerTest, AFailingFrameListenerIsReportedByTheEngineAndCalledAgainNextFrame) {
    tb::test::LogCapture log;
    RoleListener<Updated> failing(journal, "A");
    RoleListener<Updated> after(journal, "B");
    failing.Hook = [](std::string_view) { throw std::runtime_error("frame failed"); };
    manager.AddListener(failing);
    manager.AddListener(after);
    runner.Run(2);
    // B is missing because A's exception ends the walk in both frames. A appears twice because
    // failing does not remove it, and each frame logs one error.
    EXPECT_THAT(journal, ElementsAre("A.Update", "A.Update"));
    EXPECT_EQ(log.Texts(tb::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("frame failed"));
}

TEST_F(GameManagerTest, ADispatchWalksTheRegistryAsItStoodButSkipsListenersRemovedMeanwhile) {
    RoleListener<Started> first(journal, "First");
    RoleListener<Started> removed(journal, "Removed");
    RoleListener<Started> late(journal, "Late");
    RoleListener<Finished> other(journal, "Other");
    // During the first StartGame this hook removes a listener still waiting for its turn and adds
    // one to the registry being walked. Neither may be called in that walk, so First stands alone
    // in the journal.
    first.Hook = [&](std::string_view) {
        manager.RemoveListener(removed);
        manager.AddListener(late);
        manager.AddListener(other);  // another registry may change freely
    };
    manager.AddListener(first);
    manager.AddListener(removed);
    manager.StartGame();
    EXPECT_THAT(journal, ElementsAre("First.Started"));
    journal.clear();
    // Without the hook the second start leaves the registries as they are, and the changes made
    // earlier become visible: Late now follows First, and Other answers FinishGame.
    first.Hook = nullptr;
    manager.StartGame();
    manager.FinishGame();
    EXPECT_THAT(journal, ElementsAre("First.Started", "Late.Started", "Other.Finished"));
}

}  // namespace
}  // namespace Pomrel::Game
