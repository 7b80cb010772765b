/*
 * Drives the event system with simulated pointer input and checks which object is hit and which
 * events reach it. The raycast tests lay out overlapping targets on one or two canvases and
 * compare the names found under a point. The pointer tests place two recorders, A and B, that
 * write to one shared journal, then press, move and release and compare the journal's entries in
 * order. Others look at the data carried by the latest event, at bubbling to a parent, at a
 * destroyed target, at a throwing handler and at the drag threshold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/PointerRecorder.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

namespace tb::ui::test {
namespace {

using ::testing::ElementsAre;

// A rectangle by its bottom-left corner on the 400 x 300 screen.
Layout At(glm::vec2 corner, glm::vec2 size) { return {{0, 0}, {0, 0}, {0, 0}, corner, size}; }

// Turns a miss into a word, so hits and misses share one table of expected strings.
std::string NameOf(GameObject* object) { return object ? object->Name() : "nothing"; }

using RaycastTest = UiFixture;

TEST_F(RaycastTest, TheTopmostTargetInDrawingOrderIsHit) {
    Transform& back =
        MakeTarget("Back", CanvasTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).GetTransform();
    Transform& left = MakeTarget("Left", back, At({0, 0}, {100, 300})).GetTransform();
    MakeTarget("LeftChild", left, At({20, 20}, {40, 40}));
    // The cards overlap at x 200..250. The point at x 175 is on Card1 alone, the one at 225 is on
    // both, so there the order of siblings decides.
    MakeTarget("Card1", back, At({150, 100}, {100, 100}));
    MakeTarget("Card2", back, At({200, 100}, {100, 100}));
    MakeTarget("Ghost", back, At({320, 20}, {60, 60})).GetComponent<Image>()->SetRaycastTarget(false);
    // The group sits on the parent and its child fills it, so a hit on Back at (350, 240) shows
    // that the setting reaches down to descendants.
    GameObject& glass = MakeRect("Glass", back, At({320, 200}, {60, 80})).GetGameObject();
    glass.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    MakeTarget("InGlass", glass.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    MakeTarget("Hidden", back, At({150, 20}, {100, 60})).SetActive(false);

    const struct {
        glm::vec2 Point;
        const char* Expected;
    } cases[] = {
        {{40, 40}, "LeftChild"},                         // a child over its parent
        {{80, 250}, "Left"},                             // the parent where the child is not
        {{175, 150}, "Card1"},   {{225, 150}, "Card2"},  // the later sibling over the earlier one
        {{350, 50}, "Back"},                             // not a raycast target
        {{350, 240}, "Back"},                            // under a group that lets the pointer through
        {{200, 50}, "Back"},                             // inactive
        {{410, 10}, "nothing"},
    };
    // The last point, x 410, is beyond the 400 wide screen, where even the full-size Back is not
    // hit.
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(Events().Raycast(c.Point)), c.Expected) << c.Point.x << ", " << c.Point.y;
    }
}

TEST_F(RaycastTest, ACanvasEnabledLaterIsOnTop) {
    MakeTarget("Lower", CanvasTransform());
    GameObject& root = GetWorld().GetScene().CreateObject("Popups");
    root.AddComponent<RectTransform>();
    auto& popups = root.AddComponent<Canvas>();
    popups.Scaling = ScaleMode::ConstantPixelSize;
    popups.SetTargetSize(kScreen);
    MakeTarget("Upper", root.GetTransform());
    EXPECT_EQ(NameOf(Events().Raycast({200, 150})), "Upper");

    // Both canvases are switched off and on, the original one last, which puts it on top. In the
    // reverse order Upper would stay the hit. One goes through its object and the other through
    // the component, so both ways of enabling count.
    root.SetActive(false);
    root.SetActive(true);
    GetCanvas().SetEnabled(false);
    GetCanvas().SetEnabled(true);
    EXPECT_EQ(NameOf(Events().Raycast({200, 150})), "Lower");
}

TEST_F(RaycastTest, RaycastAllListsEveryTargetTopmostFirstOverTheCanvases) {
    Transform& back =
        MakeTarget("Back", CanvasTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).GetTransform();
    MakeTarget("Card1", back, At({150, 100}, {100, 100}));
    MakeTarget("Card2", back, At({200, 100}, {100, 100}));
    GameObject& root = GetWorld().GetScene().CreateObject("Popups");
    root.AddComponent<RectTransform>();
    auto& popups = root.AddComponent<Canvas>();
    popups.Scaling = ScaleMode::ConstantPixelSize;
    popups.SetTargetSize(kScreen);
    MakeTarget("Popup", root.GetTransform(), At({220, 120}, {20, 20}));

    std::vector<std::string> names;
    // The point is inside all four rectangles; Popup covers x 220..240, y 120..140. It comes first
    // because its canvas was enabled later, then the siblings from last to first, then their
    // parent.
    for (GameObject* hit : Events().RaycastAll({225, 125})) names.push_back(hit->Name());
    EXPECT_THAT(names, ElementsAre("Popup", "Card2", "Card1", "Back"));
    EXPECT_TRUE(Events().RaycastAll({410, 10}).empty());
}

// Two targets with recorders: A at x 50..150, B at x 250..350, both at y 100..200.
class PointerSequenceTest : public UiFixture {
protected:
    PointerSequenceTest() {
        a = &MakeTarget("A", CanvasTransform(), At({50, 100}, {100, 100}))
                 .AddComponent<PointerRecorder>(journal);
        b = &MakeTarget("B", CanvasTransform(), At({250, 100}, {100, 100}))
                 .AddComponent<PointerRecorder>(journal);
    }

    // Shared by both recorders, so the order of events between A and B can be checked as well.
    std::vector<std::string> journal;
    // Not owned: the scene holds the component, and the pointer dangles once its object is
    // destroyed.
    PointerRecorder* a;
    PointerRecorder* b;
};

enum class Act { Press, Move, Release, Tap };
struct PointerStep {
    Act What;
    glm::vec2 Where;
};
struct SequenceCase {
    const char* Name;
    std::vector<PointerStep> Steps;
    std::vector<std::string> Expected;
};

TEST_F(PointerSequenceTest, PressDragReleaseAndClickReachTheRightObjects) {
    const glm::vec2 onA{100, 150}, onB{300, 150}, onNothing{10, 10};
    // A click needs the release to be over the pressed object, and a drag in between does not
    // cancel it: released at x 130, still on A, the click comes between up and endDrag. The move
    // to 105 is only 5 from the press and starts no drag; the one to 120 does, and sends beginDrag
    // and drag together.
    const SequenceCase cases[] = {
        {"released over the pressed object",
         {{Act::Press, onA}, {Act::Release, onA}},
         {"A.down", "A.up", "A.click"}},
        {"tapped within one frame", {{Act::Tap, onA}}, {"A.down", "A.up", "A.click"}},
        {"released over another object", {{Act::Press, onA}, {Act::Release, onB}}, {"A.down", "A.up"}},
        {"released over nothing", {{Act::Press, onA}, {Act::Release, onNothing}}, {"A.down", "A.up"}},
        {"pressed on nothing", {{Act::Press, onNothing}, {Act::Release, onA}}, {}},
        {"dragged away",
         {{Act::Press, onA},
          {Act::Move, {105, 150}},
          {Act::Move, {120, 150}},
          {Act::Move, onB},
          {Act::Release, onB}},
         {"A.down", "A.beginDrag", "A.drag", "A.drag", "A.up", "A.endDrag"}},
        {"dragged and brought back",
         {{Act::Press, onA}, {Act::Move, {130, 150}}, {Act::Release, {130, 150}}},
         {"A.down", "A.beginDrag", "A.drag", "A.up", "A.click", "A.endDrag"}},
    };
    for (const SequenceCase& c : cases) {
        // The rows share one fixture. Each sequence ends with the pointer released, so only the
        // journal has to be reset.
        journal.clear();
        for (const PointerStep& step : c.Steps) {
            switch (step.What) {
                case Act::Press:
                    Press(step.Where);
                    break;
                case Act::Move:
                    MoveTo(step.Where);
                    break;
                case Act::Release:
                    Release(step.Where);
                    break;
                case Act::Tap:
                    Tap(step.Where);
                    break;
            }
        }
        EXPECT_EQ(journal, c.Expected) << c.Name;
    }
}

TEST_F(PointerSequenceTest, TheEventDataFollowsThePointer) {
    Press({100, 150});
    EXPECT_EQ(a->Last.PointerPress.Get(), &a->GetGameObject());
    EXPECT_EQ(a->Last.PressPosition, glm::vec2(100, 150));
    EXPECT_FALSE(a->Last.PressEventCamera) << "an overlay canvas has no camera";

    // The first move is too short to start a drag but still counts as the previous position, so
    // the next delta is (15, 2) rather than (20, 2).
    MoveTo({105, 150});
    MoveTo({120, 152});
    EXPECT_TRUE(a->Last.Dragging);
    EXPECT_EQ(a->Last.Position, glm::vec2(120, 152));
    EXPECT_EQ(a->Last.Delta, glm::vec2(15, 2)) << "since the previous event, not since the press";
    EXPECT_EQ(a->Last.PressPosition, glm::vec2(100, 150));

    // A still gets the event although the pointer is over B; the data tells the two apart.
    Release({300, 150});
    EXPECT_EQ(a->Last.RaycastObject.Get(), &b->GetGameObject()) << "what the release was over";
}

TEST_F(PointerSequenceTest, EventsBubbleToTheNearestHandlingObject) {
    // Covers x 60..80, y 110..130 on the screen, so the point (70, 120) hits the label, which has
    // no handler yet, and the event climbs to A. It stops there, before the canvas's recorder.
    GameObject& label = MakeTarget("Label", a->GetTransform(), At({10, 10}, {20, 20}));
    a->GetTransform().Parent()->GetGameObject().AddComponent<PointerRecorder>(journal);
    Press({70, 120});
    Release({70, 120});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.up", "A.click")) << "the canvas above A hears nothing";

    journal.clear();
    auto& own = label.AddComponent<PointerRecorder>(journal);
    own.SetEnabled(false);
    Tap({70, 120});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.up", "A.click")) << "a disabled handler does not count";
}

TEST_F(PointerSequenceTest, AReleaseAfterThePressedObjectWentReachesNobody) {
    Press({100, 150});
    GetWorld().GetScene().Destroy(a->GetGameObject());
    // A frame passes between the destruction and the release. From here on a must not be used.
    GetWorld().Frame(1.0f / 60.0f);
    Release({100, 150});
    EXPECT_THAT(journal, ElementsAre("A.down"));
}

// Handles only the press, so the release and the click never reach it.
class Throwing : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("broken"); }
};

TEST_F(PointerSequenceTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    // Created before the tap so that it is listening when the handler throws.
    tb::test::LogCapture log;
    a->GetGameObject().AddComponent<Throwing>();
    Tap({100, 150});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.up", "A.click"));
    EXPECT_TRUE(log.Contains("OnPointerDown failed")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("broken"));
}

TEST_F(PointerSequenceTest, NoDragBeforeTheThreshold) {
    Events().DragThreshold = 30;
    Press({100, 150});
    MoveTo({120, 150});
    EXPECT_THAT(journal, ElementsAre("A.down"));
    // Exactly 30 from the press: reaching the threshold is enough.
    MoveTo({130, 150});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.beginDrag", "A.drag"));
}

TEST_F(PointerSequenceTest, ADragStaysWithItsObjectWhereverThePointerGoes) {
    Press({100, 150});
    // B gets no entry, as the drag belongs to A. The next delta is (-40 - 300, 500 - 150) = (-340,
    // 350), not cut at the screen's edge.
    MoveTo({300, 150});  // over B
    MoveTo({-40, 500});  // off the screen
    EXPECT_THAT(journal, ElementsAre("A.down", "A.beginDrag", "A.drag", "A.drag"));
    EXPECT_EQ(a->Last.Position, glm::vec2(-40, 500));
    EXPECT_EQ(a->Last.Delta, glm::vec2(-340, 350));
    Release({-40, 500});
    EXPECT_THAT(journal, ElementsAre("A.down", "A.beginDrag", "A.drag", "A.drag", "A.up", "A.endDrag"));
}

}  // namespace
}  // namespace tb::ui::test
