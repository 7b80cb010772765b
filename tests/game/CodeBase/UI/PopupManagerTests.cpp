/*
 * Checks the popup manager's rules: which popup a type finds, how a payload reaches it, what
 * happens to the HUD and which events are recorded. The manager holds a dictionary of popups and a
 * HUD manager. A show opens the popup and then hides the HUD, while a hide closes the popup and
 * brings the HUD back only if its flag says so. Tests read the active flags of the objects and the
 * events the world reports.
 */
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "engine/core/EventLog.h"
#include "engine/core/World.h"

namespace Pomrel::UI::Popups {
namespace {

// A popup that takes a payload, as the goal and win views do: only Show(payload) shows it.
struct PayloadPopup : Popup {
    std::vector<std::string> calls;
    void Show(const std::any& payload) override {
        // Noted before the popup is shown, so a test can tell how many payload shows arrived and
        // whether each carried a value.
        calls.push_back(payload.has_value() ? "payload" : "empty");
        Popup::Show();
    }
};

struct PopupManagerTest : testing::Test {
    PopupManagerTest() {
        // Goal is entered twice on purpose: a lookup must stop at the first entry, so `later`
        // should receive no call.
        manager._popupsDic.Dictionary = {{PopupType::Goal, &goal}, {PopupType::Settings, &settings},
                                         {PopupType::Goal, &later}};
        manager.Construct(hudManager);
        goal.GetGameObject().SetActive(false);
        settings.GetGameObject().SetActive(false);
        // Added last, so what the setup above does is not in the list and the tests can compare it
        // whole.
        world.GetEvents().AddListener([this](const tb::Event& e) { events.push_back(e.Kind + " " + e.Name); });
    }

    tb::World world;
    tb::Scene& scene = world.GetScene();
    HUD::HudManager& hudManager = scene.CreateObject("Hud").AddComponent<HUD::HudManager>();
    PayloadPopup& goal = scene.CreateObject("Goal").AddComponent<PayloadPopup>();
    PayloadPopup& later = scene.CreateObject("Later Goal").AddComponent<PayloadPopup>();
    Popup& settings = scene.CreateObject("Settings").AddComponent<Popup>();
    PopupManager& manager = scene.CreateObject("Popups").AddComponent<PopupManager>();
    std::vector<std::string> events;

    bool HudShown() const { return hudManager.GetGameObject().ActiveSelf(); }
};

TEST_F(PopupManagerTest, ShowingHidesTheHudAndHidingBringsItBackOnlyWhenAsked) {
    // The HUD stays hidden after the hide with false, so the second show starts with it already
    // hidden and still reports a "hud Hide" event.
    manager.ShowPopup(PopupType::Goal, GoalPayload{3, {}});
    EXPECT_TRUE(goal.GetGameObject().ActiveSelf());
    EXPECT_EQ(goal.calls, std::vector<std::string>{"payload"});
    EXPECT_TRUE(later.calls.empty()) << "the first entry of a type wins";
    EXPECT_FALSE(HudShown());

    manager.HidePopup(PopupType::Goal, false);
    EXPECT_FALSE(goal.GetGameObject().ActiveSelf());
    EXPECT_FALSE(HudShown());

    manager.ShowPopup(PopupType::Goal, GoalPayload{3, {}});
    manager.HidePopup(PopupType::Goal, true);
    EXPECT_TRUE(HudShown());
    // The order within each operation counts too: the popup acts first and the HUD second. The
    // hide with false adds no HUD event.
    EXPECT_EQ(events, (std::vector<std::string>{"popup Show", "hud Hide", "popup Hide", "popup Show", "hud Hide",
                                                "popup Hide", "hud Show"}));
}

// The HUD is shown exactly when the last operation was a hide that asked for it, or there was none.
TEST_F(PopupManagerTest, TheHudFollowsTheLastOperation) {
    // In the names, Keep passes false to HidePopup and Show passes true.
    enum Op { ShowGoal, ShowSettings, HideGoalKeep, HideGoalShow, HideSettingsKeep, HideSettingsShow };
    const struct {
        std::vector<Op> Ops;
        bool HudShown;
    } cases[] = {
        {{}, true},
        {{ShowGoal}, false},
        {{ShowGoal, HideGoalKeep}, false},
        {{ShowGoal, HideGoalShow}, true},
        {{ShowGoal, ShowSettings, HideSettingsShow}, true},  // the goal popup is still open
        {{ShowSettings, HideSettingsShow, ShowGoal}, false},
        {{ShowGoal, HideGoalShow, HideSettingsKeep}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Each case starts with the HUD shown. The popups keep whatever state the previous case
        // left, because the outcome must not depend on which of them are open.
        hudManager.ShowHud();
        for (Op op : c.Ops) {
            switch (op) {
                case ShowGoal: manager.ShowPopup(PopupType::Goal, GoalPayload{1, {}}); break;
                case ShowSettings: manager.ShowPopup(PopupType::Settings); break;
                case HideGoalKeep: manager.HidePopup(PopupType::Goal, false); break;
                case HideGoalShow: manager.HidePopup(PopupType::Goal, true); break;
                // A hide with false leaves the HUD as it is. In the last case the goal's hide has
                // already brought it back, so it stays shown.
                case HideSettingsKeep: manager.HidePopup(PopupType::Settings, false); break;
                case HideSettingsShow: manager.HidePopup(PopupType::Settings, true); break;
            }
        }
        EXPECT_EQ(HudShown(), c.HudShown) << "case " << i;
    }
}

// A payload handed to a popup that takes none reaches the base Show(payload): nothing shows, yet the
// HUD is hidden as for every show.
TEST_F(PopupManagerTest, APayloadForAPopupWithoutOneShowsNothingButStillHidesTheHud) {
    manager.ShowPopup(PopupType::Settings, std::any(5));
    EXPECT_FALSE(settings.GetGameObject().ActiveSelf());
    EXPECT_FALSE(HudShown());
    // The same popup does open through the show without a payload, so it was the payload that kept
    // it closed.
    manager.ShowPopup(PopupType::Settings);
    EXPECT_TRUE(settings.GetGameObject().ActiveSelf());
}

TEST_F(PopupManagerTest, GetPopupOfTheWrongTypeIsNullAndAMissingTypeIsAClearError) {
    EXPECT_EQ(manager.GetPopup<PayloadPopup>(PopupType::Goal), &goal);
    EXPECT_EQ(manager.GetPopup<PayloadPopup>(PopupType::Settings), nullptr);
    // A lookup of a type with no entry gives null, while showing that type throws. Callers of
    // GetPopup therefore have to check the result.
    EXPECT_EQ(manager.GetPopup<Popup>(PopupType::Win), nullptr);
    // The throw comes before the HUD is touched, which is what the last check relies on.
    EXPECT_THROW(manager.ShowPopup(PopupType::Win), std::logic_error);
    EXPECT_TRUE(HudShown()) << "a failed show leaves the HUD as it was";
}

TEST_F(PopupManagerTest, TheGoalPopupIsRecordedWithItsLevel) {
    std::vector<tb::Event> recorded;
    // The fixture's listener keeps only kind and name, so this one copies whole events to get at
    // their fields.
    world.GetEvents().AddListener([&](const tb::Event& e) { recorded.push_back(e); });
    manager.ShowPopup(PopupType::Goal, GoalPayload{13, {}});
    // The assertions stop the test before it indexes an empty list or a missing field.
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(recorded[0].Fields.size(), 2u);
    EXPECT_EQ(std::get<std::string>(recorded[0].Fields[0].Value), "Goal");
    EXPECT_EQ(recorded[0].Fields[1].Key, "level");
    // The level is held as int64_t, and std::get would throw for any other integer type.
    EXPECT_EQ(std::get<int64_t>(recorded[0].Fields[1].Value), 13);
}

}  // namespace
}  // namespace Pomrel::UI::Popups
