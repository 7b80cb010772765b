/*
 * Drives a button through simulated touches and checks which click listeners run, what tint its
 * graphic shows and when it reacts at all. The fixture builds one button on a canvas, and clicks
 * go through the same input route as a press and release at a point on the screen. Listeners come
 * in two kinds, those added by code and persistent ones bound to a component, and the tests rely
 * on the difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::ui::test {
namespace {

using ::testing::ElementsAre;

// What a scene binds a button to.
class Counter : public Component {
public:
    void Hit() { ++Hits; }
    int Hits = 0;
};

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        GameObject& object = MakeTarget("Button", CanvasTransform());
        button = &object.AddComponent<Button>();
    }

    // The point has to lie inside the rectangle of the target made above, also after a test has
    // moved the button under another parent.
    void Click() { Tap({200, 150}); }

    // Not owned: the component belongs to its game object.
    Button* button;
};

TEST_F(ButtonTest, RemoveAllKeepsTheListenersBoundInTheScene) {
    std::vector<std::string> calls;
    auto& bound = GetWorld().GetScene().CreateObject("Bound").AddComponent<Counter>();
    button->OnClick.AddListener([&] { calls.push_back("first"); });
    button->OnClick.AddPersistentListener(bound, &Counter::Hit);
    // AddListener returns an id, which is what RemoveListener needs to find this one listener
    // again.
    int second = button->OnClick.AddListener([&] { calls.push_back("second"); });
    button->OnClick.AddListener([&] { calls.push_back("third"); });

    Click();
    EXPECT_EQ(bound.Hits, 1);
    EXPECT_THAT(calls, ElementsAre("first", "second", "third"));

    button->OnClick.RemoveListener(second);
    Click();
    EXPECT_THAT(calls, ElementsAre("first", "second", "third", "first", "third"));

    button->OnClick.RemoveAllListeners();
    Click();
    // Three clicks, three hits. The listeners added by code ran three times, then twice, then not
    // at all, which makes the five calls below.
    EXPECT_EQ(bound.Hits, 3) << "the scene binding stays";
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(ButtonTest, ABindingWhoseObjectIsGoneIsSkipped) {
    GameObject& target = GetWorld().GetScene().CreateObject("Target");
    button->OnClick.AddPersistentListener(target.AddComponent<Counter>(), &Counter::Hit);
    int runs = 0;
    button->OnClick.AddListener([&] { ++runs; });
    GetWorld().GetScene().Destroy(target);
    // Destroying is carried out by a frame, so without this one the target would still be there
    // for the click.
    GetWorld().Frame(1.0f / 60.0f);
    Click();
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonTest, ListenersReplacedDuringAClickRunFromTheNextClick) {
    // As a popup opened again from its own button swaps the button's listeners.
    std::vector<std::string> calls;
    // The listener goes on using its captures after it has removed itself, so the click must keep
    // it alive until it returns. What it adds must wait for the next click, or the first one would
    // already record "continue".
    button->OnClick.AddListener([&] {
        calls.push_back("open");
        button->OnClick.RemoveAllListeners();
        button->OnClick.AddListener([&] { calls.push_back("continue"); });
    });
    Click();
    Click();
    EXPECT_THAT(calls, ElementsAre("open", "continue"));
}

void ExpectTint(const Graphic& graphic, glm::vec4 expected, const char* when) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(graphic.Tint()[i], expected[i], 1e-3f) << when << ", channel " << i;
}

// A fade takes 0.1 s, six frames; the game is paused throughout, as it is under a popup.
TEST_F(ButtonTest, TheTargetShowsPressedWhileHeldAndGreyedWhileNotInteractable) {
    // With game time stopped, the fades can finish only if they run on unscaled time.
    GetWorld().GetTime().SetTimeScale(0);
    const Graphic& target = *button->TargetGraphic();
    EXPECT_EQ(button->TargetGraphic(), button->GetComponent<Image>());
    const glm::vec4 normal = button->Colors.Normal, pressed = button->Colors.Pressed,
                    disabled = button->Colors.Disabled;
    ExpectTint(target, normal, "untouched");

    Press({200, 150});
    // Press takes a frame of its own, so two more make three of the fade's six. Release counts the
    // same way, with five frames after it.
    Frames(2);
    EXPECT_TRUE(button->IsPressed());
    ExpectTint(target, glm::mix(normal, pressed, 0.5f), "halfway after three frames");
    Frames(3);
    ExpectTint(target, pressed, "held");
    Release({200, 150});
    Frames(5);
    EXPECT_FALSE(button->IsPressed());
    ExpectTint(target, normal, "let go");

    int runs = 0;
    button->OnClick.AddListener([&] { ++runs; });
    button->SetInteractable(false);
    Frames(6);
    ExpectTint(target, disabled, "greyed");
    Press({200, 150});
    EXPECT_FALSE(button->IsPressed()) << "a press is ignored";
    Frames(6);
    ExpectTint(target, disabled, "still greyed while held");
    Release({200, 150});
    EXPECT_EQ(runs, 0);

    button->SetInteractable(true);
    // The button itself is interactable again, but the group on the same object now forbids it.
    // Both calls come before the next frame, so the tint has no time to fade back.
    button->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Frames(6);
    ExpectTint(target, disabled, "a group that does not interact greys it too");
}

TEST_F(ButtonTest, ClicksNeedTheButtonAndEveryGroupAboveInteractable) {
    GameObject& panel =
        MakeRect("Panel", CanvasTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).GetGameObject();
    // Group settings reach the button through its parents, so it has to hang below the panel for
    // the group to matter.
    button->GetTransform().SetParent(&panel.GetTransform());
    auto& group = panel.AddComponent<CanvasGroup>();
    int runs = 0;
    button->OnClick.AddListener([&] { ++runs; });

    const struct {
        bool Button;
        bool Group;
        bool GroupEnabled;
        int Runs;
    } cases[] = {
        {true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, false, false, 1}};
    for (const auto& c : cases) {
        runs = 0;
        button->SetInteractable(c.Button);
        group.SetInteractable(c.Group);
        group.SetEnabled(c.GroupEnabled);
        Click();
        EXPECT_EQ(runs, c.Runs) << c.Button << c.Group << c.GroupEnabled;
        // The expected number of runs doubles as the expected state: a button that reports itself
        // interactable is one that clicks.
        EXPECT_EQ(button->IsInteractable(), c.Runs == 1);
    }
}

}  // namespace
}  // namespace tb::ui::test
