/*
 * Checks how a picture made of segments is played through: which segment can be painted, how its
 * fill is polled and announced, and when the paint button appears. A test builds a picture with
 * Make, lets game time pass and counts the signals in the event log. Making a segment current
 * starts a polling task that waits in the scheduler, so the number of waiting tasks shows whether
 * polling has started or ended. The poll also switches the button on, and clicking the button
 * completes the segment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeBase/Game/EventBusEvents/ImageFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace {

using Pomrel::UI::HUD::HudElement;
using Pomrel::UI::HUD::PaintButton;

constexpr int kPaintable = 8;
constexpr int kNonPaintable = 9;

// A picture of quarter-texture segments on the headless GPU, with the HUD's paint button, the signal
// bus and the event log watched. Each quarter segment counts as fully painted once flooded.
class PaintableManagerTest : public paint::test::SegmentFixture {
protected:
    // Everything a picture relies on is set up before Make: the two layer names, the paint manager
    // and a HUD that can find the button. The button starts switched off, so seeing it on later
    // means that a poll did it.
    PaintableManagerTest() {
        GetWorld().GetLayers().SetName(kPaintable, "Paintable");
        GetWorld().GetLayers().SetName(kNonPaintable, "NonPaintable");
        scene.CreateObject("PaintManager").AddComponent<PaintManager>();
        tb::GameObject& buttonObject = scene.CreateObject("PaintButton");
        paintButton.Button = &buttonObject.AddComponent<tb::ui::Button>();
        hud._hudElements.Dictionary = {{HudElement::PaintButton, &paintButton}};
        paintButton.Switch(false);
    }

    // The segments stand 3 units apart and are passed in order, so index 0 is painted first. The
    // authored data and the services have to be set before the step, because that step runs Start,
    // which makes the first segment current and begins polling.
    PaintableManager& Make(int segments, float paintedPercent) {
        std::vector<Paintable*> paintables;
        for (int i = 0; i < segments; ++i) {
            Paintable& segment = AddQuarterSegment("Segment" + std::to_string(i), {3.0f * i, 0, 0});
            // A quarter segment covers 25 percent of its texture, so this value is what makes a
            // flooded segment report 100.
            segment.maxPercent = 25;
            paintables.push_back(&segment);
        }
        auto& manager = scene.CreateObject("Picture").AddComponent<PaintableManager>();
        manager.SetAuthored(paintables, PaintableMaterial(), paintedPercent);
        manager.Construct(hud, bus);
        runner.Step();  // Start
        return manager;
    }

    // Counts from the start of the test, not from the last call, so a test that wants a span has
    // to subtract.
    int Count(const std::string& signal) const {
        int n = 0;
        for (const tb::Event& e : events.Events()) n += e.Kind == "signal" && e.Name == signal;
        return n;
    }
    // Fill signals raised over the next `seconds`.
    int PollsOver(double seconds) {
        int before = Count("SegmentFillPercentChanged");
        runner.RunFor(seconds);
        return Count("SegmentFillPercentChanged") - before;
    }

    tb::task::TaskScheduler& scheduler = GetWorld().AddSubsystem<tb::task::TaskScheduler>(GetWorld());
    tb::app::HeadlessRunner runner{GetWorld(), 1.0f / 60};
    tb::Scene& scene = GetWorld().GetScene();
    tb::test::EventCapture events{GetWorld().GetEvents()};
    Pomrel::Game::SignalBus bus;
    Pomrel::UI::HUD::HudManager& hud = scene.CreateObject("Hud").AddComponent<Pomrel::UI::HUD::HudManager>();
    PaintButton& paintButton = scene.CreateObject("PaintButtonElement").AddComponent<PaintButton>();
};

// The finished segments count 100 each, the current one adds its own fill, and the sum is divided
// by the number of segments: (1 * 100 + 50) / 4 = 37.5 and (2 * 100 + 0) / 3 = 66.67.
TEST(PictureFill, EachSegmentWeighsItsShareOfTheWhole) {
    struct Case {
        float Segment;
        int Painted;
        int Count;
        float Picture;
    };
    for (Case c : {Case{50, 1, 4, 37.5f}, Case{100, 0, 1, 100}, Case{10, 0, 1, 10}, Case{0, 2, 3, 66.666664f}}) {
        EXPECT_FLOAT_EQ(PaintableManager::PictureFill(c.Segment, c.Painted, c.Count), c.Picture)
            << c.Segment << " of segment " << c.Painted + 1 << " of " << c.Count;
    }
}

TEST_F(PaintableManagerTest, StartsWithTheFirstSegmentAloneOnThePaintableLayer) {
    PaintableManager& manager = Make(3, 85);
    EXPECT_EQ(manager.GetPaintable(0).GetGameObject().Layer(), kPaintable);
    EXPECT_EQ(manager.GetPaintable(1).GetGameObject().Layer(), kNonPaintable);
    EXPECT_EQ(manager.GetPaintable(2).GetGameObject().Layer(), kNonPaintable);
    // Only the current segment is initialised at the start; the second one is still untouched.
    EXPECT_TRUE(manager.GetPaintable(0).IsInitialized());
    EXPECT_FALSE(manager.GetPaintable(1).IsInitialized());
    EXPECT_EQ(Count("PaintableChanged"), 1);

    manager.SetNextPaintable();
    EXPECT_EQ(manager.GetPaintable(0).GetGameObject().Layer(), kNonPaintable);
    EXPECT_EQ(manager.GetPaintable(0).GetFillPercent(), 100) << "the finished segment is flooded";
    EXPECT_EQ(manager.GetPaintable(1).GetGameObject().Layer(), kPaintable);
    EXPECT_EQ(&manager.CurrentPaintable(), &manager.GetPaintable(1));
    EXPECT_EQ(Count("PaintableChanged"), 2);
}

// Every segment made current starts its own task; all of them poll whatever is current, once a second.
TEST_F(PaintableManagerTest, EachMoveAddsAPollingTaskAndTheFinishedPictureEndsThemAll) {
    PaintableManager& manager = Make(4, 85);
    // Make has already started one polling task, so one is taken off to get the count without any
    // polling.
    std::size_t idle = scheduler.WaitingCount() - 1;
    EXPECT_EQ(PollsOver(0.95), 0) << "the first poll comes a second after the segment became current";
    // Together with the 0.95 s before, this passes the one-second mark once.
    EXPECT_EQ(PollsOver(0.1), 1);
    for (int k = 1; k <= 3; ++k) {
        manager.SetNextPaintable();
        // Each waiting task polls once in any span of one second, so after k moves there are k + 1
        // polls. With four segments the three moves end at four polls a second.
        EXPECT_EQ(PollsOver(1.0), k + 1) << "after " << k << " moves";
        EXPECT_EQ(scheduler.WaitingCount(), idle + k + 1);
    }
    manager.SetImagePainted();
    EXPECT_EQ(Count("ImagePainted"), 1);
    EXPECT_EQ(PollsOver(2.0), 0);
    EXPECT_EQ(scheduler.WaitingCount(), idle);
}

TEST_F(PaintableManagerTest, APollOfNothingReportsTheSegmentAloneAndAFullSegmentIsAnnounced) {
    PaintableManager& manager = Make(2, 85);
    runner.RunFor(1.0);
    EXPECT_EQ(Count("SegmentFillPercentChanged"), 1);
    EXPECT_EQ(Count("ImageFillPercentChanged"), 0) << "a segment fill of 0";
    // Flooding the segment makes the next poll read 100, which announces the segment as painted
    // and, being above 0, reports the fill of the whole picture too.
    manager.CurrentPaintable().Fill();
    runner.RunFor(1.0);
    ASSERT_EQ(Count("SegmentPainted"), 1);
    EXPECT_EQ(Count("ImageFillPercentChanged"), 1);
}

// f >= _paintedPercent switches the button on; with nothing painted that holds only at 0 or below.
TEST_F(PaintableManagerTest, ThePaintButtonComesOnAtTheThresholdAndItsClickCompletesTheSegment) {
    struct Case {
        float PaintedPercent;
        bool On;
    };
    for (Case c : {Case{0, true}, Case{-5, true}, Case{0.01f, false}, Case{85, false}}) {
        PaintableManager& manager = Make(2, c.PaintedPercent);
        // One second brings the first poll, which reads a fill of 0: that reaches 0 and -5 but not
        // 0.01 or 85.
        runner.RunFor(1.0);
        EXPECT_EQ(paintButton.GetGameObject().ActiveSelf(), c.On) << c.PaintedPercent;
        EXPECT_EQ(paintButton.Button->Interactable(), c.On) << c.PaintedPercent;
        // The picture goes and the button is switched off before the next case, so a button found
        // on belongs to the case being checked.
        scene.Destroy(manager.GetGameObject());
        paintButton.Switch(false);
        runner.Step();
    }

    // With a threshold of 0 the button comes on at the first poll, without any painting.
    Make(2, 0);
    runner.RunFor(1.0);
    std::vector<int> painted;
    // Collects the segment ids into the vector outside, so they can be compared after the click.
    struct Receiver : Pomrel::Game::ISigReceiver<Pomrel::Game::SegmentPainted> {
        std::vector<int>& Ids;
        Pomrel::Game::UniqueId Own;
        explicit Receiver(std::vector<int>& ids) : Ids(ids) {}
        void OnEvent(Pomrel::Game::SegmentPainted& e) override { Ids.push_back(e.SegmentID); }
        const Pomrel::Game::UniqueId& Id() const override { return Own; }
    } receiver(painted);
    bus.Register<Pomrel::Game::SegmentPainted>(receiver);
    paintButton.Button->OnClick.Invoke();
    // No frame runs after the click, so the signal and the switching off of the button must both
    // happen within it.
    EXPECT_THAT(painted, testing::ElementsAre(0));
    EXPECT_FALSE(paintButton.GetGameObject().ActiveSelf());
    // The bus belongs to the fixture and outlives this local receiver, so the receiver has to
    // leave it first.
    bus.Unregister<Pomrel::Game::SegmentPainted>(receiver);
}

TEST_F(PaintableManagerTest, NoPollRunsWhileTimeStandsStill) {
    Make(1, 85);
    // The runner goes on stepping frames, but game time stands still, so the one-second wait makes
    // no progress. Once time runs again a full second brings exactly one poll.
    GetWorld().GetTime().SetTimeScale(0);
    EXPECT_EQ(PollsOver(3.0), 0);
    GetWorld().GetTime().SetTimeScale(1);
    EXPECT_EQ(PollsOver(1.0), 1);
}

// A picture destroyed before it is complete (a reload) takes its polling with it.
TEST_F(PaintableManagerTest, DestroyingThePictureMidPlayEndsItsPolling) {
    PaintableManager& manager = Make(3, 85);
    // As above, the one task that Make started is taken off. The move that follows adds a second,
    // so two tasks are waiting when the picture is destroyed.
    std::size_t idle = scheduler.WaitingCount() - 1;
    manager.SetNextPaintable();
    runner.RunFor(0.5);
    scene.Destroy(manager.GetGameObject());
    // The segments are scene objects of their own and are destroyed separately from the picture.
    for (int i = 0; i < 3; ++i) scene.Destroy(*scene.Find("Segment" + std::to_string(i)));
    // Gives the cancelled tasks a frame to leave the scheduler before they are counted.
    runner.Step();
    EXPECT_EQ(scheduler.WaitingCount(), idle);
    EXPECT_EQ(PollsOver(3.0), 0);
    paintButton.Button->OnClick.Invoke();
    EXPECT_EQ(Count("SegmentPainted"), 0) << "the button lets go of a picture that is gone";
}

}  // namespace
