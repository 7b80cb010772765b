#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/Gameplay/Feedbacks/ParticlesFeedback.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/PropertyToID.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;

namespace Pomrel::Gameplay::Player::test {
namespace {

using tb::physics::RigidbodyInterpolation;

// Two clearly different colours, so that a test can tell the segment being left from the one being
// entered.
constexpr glm::vec4 kFirst{0, 0, 1, 1};
constexpr glm::vec4 kSecond{1, 0.5f, 0, 1};

// The ball with everything its view shows: a poof with its changer, a paint effect, a fake ball, and a
// feedback player whose first step lasts 0.3 s and whose whole sequence 0.8 s. Two segments on the
// ground, the second with a spawn point, make up the picture the level flow holds; the ball rests
// on the first and the game has started.
class BallViewTest : public BallFixture {
protected:
    BallViewTest() {
        Ground(0, kGroundLayer);
        first.color = kFirst;
        second.color = kSecond;
        tb::GameObject& spawn = scene.CreateObject("SpawnPosition");
        spawn.GetTransform().SetPosition({12, 0.5f, -3});
        // Only the second segment gets a spawn point, which leaves the first to cover the drop
        // above the segment itself.
        second.SetSpawnPosition(&spawn.GetTransform());
        auto& manager = scene.CreatePending("Picture").AddComponent<PaintableManager>();
        manager.SetAuthored({&first, &second}, nullptr, 90);
        flow.PaintableManager = manager;
        poof.AddComponent<ParticleSettingsChanger>();
        fake.SetSharedMaterial(ballMaterial);
        // Hidden at the start, so that only the final jump can have turned it on.
        fake.SetEnabled(false);
    }

    // Builds the ball, runs the frame in which it starts and then starts the game, so the view is
    // listening on return. What `extend` adds to the ball is in place before that first frame.
    Player& Ball(const std::function<void(tb::GameObject&)>& extend = {}) {
        Player::Settings settings = DefaultSettings();
        settings.ViewController.PoofParticle = &poofSystem;
        settings.ViewController.PoofParticleSettingsChanger = poof.GetComponent<ParticleSettingsChanger>();
        settings.ViewController.PaintVFX = &paintVFX;
        settings.ViewController.FakeBallRenderer = &fake;
        Player& player = MakeBall(settings, {0, 0.5f, 0}, true, [&](tb::GameObject& ball) {
            auto& feedbacks = *ball.GetComponent<tb::feedback::FeedbackPlayer>();
            // The order counts: the view waits for the first step, 0.3 s, hides the ball, then
            // waits for the whole sequence, 0.8 s, and drops it at 1.1 s.
            feedbacks.AddFeedback<Feedbacks::ParticlesFeedback>().Seconds = 0.3f;
            feedbacks.AddFeedback<Feedbacks::ParticlesFeedback>().Seconds = 0.8f;
            // Interpolation and a drag of 0.5 differ from the None and 0 that a drop sets, so a
            // missing restore would be noticed.
            ball.GetComponent<tb::physics::Rigidbody>()->SetInterpolation(RigidbodyInterpolation::Interpolate);
            ball.GetComponent<tb::physics::Rigidbody>()->SetDrag(0.5f);
            if (extend) extend(ball);
        });
        // Hidden on purpose: a later check that the ball is visible then proves that the view
        // turned it on.
        player.Renderer->SetEnabled(false);
        Frames(1);
        gameManager.StartGame();
        return player;
    }
    // A sprung part under the ball.
    static tb::physics::SpringJoint& AddSpring(tb::GameObject& ball) {
        tb::GameObject& part = ball.CreateChild("Part");
        part.AddComponent<tb::physics::Rigidbody>();
        auto& joint = part.AddComponent<tb::physics::SpringJoint>();
        joint.SetConnectedBody(ball.GetComponent<tb::physics::Rigidbody>());
        // Spring 50 and damper 3 are far from the 1000 and 200 held during a drop, so either state
        // is easy to tell.
        joint.SetSpring(50);
        joint.SetDamper(3);
        return joint;
    }
    // `previous` may be null, which the view treats as a change without a poof.
    void Change(Paintable* previous, Paintable* current) {
        Game::PaintableChanged changed;
        changed.PrevPaintable = previous;
        changed.CurrPaintable = current;
        signalBus.Raise(changed);
    }
    void StartPainting() { signalBus.Raise<Game::PaintStartedSig>(); }
    // Reads the ball renderer's own material, where the view sets the colour.
    glm::vec4 Colour(Player& player) {
        return player.Renderer->GetMaterial().GetColor(tb::render::PropertyToID("_BaseColor"));
    }
    static void ExpectAt(const Player& player, glm::vec3 at) {
        EXPECT_NEAR(glm::distance(player.GetTransform().Position(), at), 0, 1e-4f);
    }

    // Members are initialised from top to bottom before the constructor body runs: the objects
    // below are created in this scene, and the poof must exist before its particle system is
    // added. Keep this order.
    tb::Scene& scene = GetWorld().GetScene();
    tb::test::EventCapture events{GetWorld().GetEvents()};
    Paintable& first = Segment("first", {0, 0.01f, 0}, kPaintableLayer);
    Paintable& second = Segment("second", {12, 0.01f, 0}, kNonPaintableLayer);
    tb::GameObject& poof = scene.CreateObject("Poof");
    tb::particles::ParticleSystem& poofSystem = poof.AddComponent<tb::particles::ParticleSystem>();
    tb::GameObject& paintVFX = scene.CreateObject("PaintVFX");
    tb::render::MeshRenderer& fake = scene.CreateObject("FakeBall").AddComponent<tb::render::MeshRenderer>();
};

TEST_F(BallViewTest, PaintingStartsWithTheBallInTheSegmentsColourDroppingOntoItsSpawnPoint) {
    Player& player = Ball();
    Stick({1, 0});
    StartPainting();
    EXPECT_TRUE(player.Renderer->Enabled());
    EXPECT_EQ(Colour(player), kFirst);
    // The drop height is 8, added to the segment's own 0.01.
    ExpectAt(player, {0, 8.01f, 0});  // no spawn point: above the segment itself
    EXPECT_TRUE(player.BallPaint().CanPaint);
    EXPECT_FALSE(paintVFX.ActiveSelf()) << "until the drop is over";
    Frames(2);
    EXPECT_NEAR(Body(player).Velocity().x, 3, 1e-5f) << "driven by the stick at once";
    EXPECT_LT(Body(player).Velocity().y, 0) << "falling";
}

TEST_F(BallViewTest, ASegmentChangeBurstsHidesAndDropsTheBallOnTheFeedbackPlayersTimeline) {
    Player& player = Ball();
    StartPainting();
    // Two seconds, enough for the first drop to end, the ball to land and the paint effect to come
    // on, so the change starts from rest.
    Frames(100);
    glm::vec3 resting = player.GetTransform().Position();
    Stick({1, 0});
    Change(&first, &second);
    player.BallMovement().DisableMovement();  // as the segment rule does
    EXPECT_FALSE(player.BallPaint().CanPaint);
    EXPECT_EQ(poofSystem.Main().StartColor.Min, kFirst) << "the poof in the old colour";
    EXPECT_NEAR(glm::distance(poof.GetTransform().Position(), resting), 0, 1e-4f) << "where the ball is";
    EXPECT_FALSE(paintVFX.ActiveSelf());
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Heavy"));

    // The frames from the change add up as 14 + 1 + 39 + 1 = 55, which is 1.1 s. Each limit is
    // checked one frame before and right on it, so a longer step or a changed wait breaks this
    // test.
    Frames(14);  // 0.28 s
    EXPECT_TRUE(player.Renderer->Enabled());
    Frames(1);  // 0.3 s: the first step is over
    EXPECT_FALSE(player.Renderer->Enabled());
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Heavy", "Medium"));
    Frames(39);  // 1.08 s
    EXPECT_FALSE(player.Renderer->Enabled());
    Frames(1);  // 1.1 s: 0.3 + 0.8
    EXPECT_TRUE(player.Renderer->Enabled());
    EXPECT_EQ(Colour(player), kSecond);
    // The ball takes the spawn point's x and z, not the segment's middle, and 0.5 + 8 = 8.5 as its
    // height.
    ExpectAt(player, {12, 8.5f, -3});  // 8 above the spawn point
    EXPECT_TRUE(player.BallPaint().CanPaint);
    Frames(2);  // the stopped ball's first step still has the stick it read before it stopped
    EXPECT_NEAR(Body(player).Velocity().x, 3, 1e-5f) << "movement was enabled in the frame of the drop";

    Frames(73);  // 2.6 s, 1.5 s after the drop
    EXPECT_FALSE(paintVFX.ActiveSelf());
    // The effect waits until the drop's second wait is over. The waits end on whole frames, so it
    // comes slightly after 1.5 s, and two frames leave room for that.
    Frames(2);
    EXPECT_TRUE(paintVFX.ActiveSelf());
}

TEST_F(BallViewTest, TheDropHoldsTheSpringsStiffFor045SecondsAndDragAndInterpolationFor15) {
    tb::physics::SpringJoint* joint = nullptr;
    Player& player = Ball([&](tb::GameObject& ball) { joint = &AddSpring(ball); });
    tb::physics::Rigidbody& body = Body(player);
    StartPainting();
    EXPECT_EQ(joint->Spring(), 1000);
    EXPECT_EQ(joint->Damper(), 200);
    EXPECT_EQ(body.Drag(), 0);
    EXPECT_EQ(body.Interpolation(), RigidbodyInterpolation::None);
    // 0.45 s falls between two frames: after 22 the time is 0.44 and the springs are still stiff,
    // after 23 it is 0.46 and they are released.
    Frames(22);  // 0.44 s
    EXPECT_EQ(joint->Spring(), 1000);
    Frames(1);
    EXPECT_EQ(joint->Spring(), 50);
    EXPECT_EQ(joint->Damper(), 3);
    // The springs come back first; drag stays at zero for the rest of the drop.
    EXPECT_EQ(body.Drag(), 0);
    Frames(51);  // 1.48 s
    EXPECT_EQ(body.Interpolation(), RigidbodyInterpolation::None);
    // The first wait ends at 0.46 s instead of 0.45, which pushes the end of the second past 1.5
    // s. By now 76 frames, 1.52 s, have gone by.
    Frames(2);  // the second wait starts in the frame the first ends
    EXPECT_EQ(body.Drag(), 0.5f);
    EXPECT_EQ(body.Interpolation(), RigidbodyInterpolation::Interpolate);
}

// The second drop finds the first one's temporary settings; the ball gets back its own all the same.
TEST_F(BallViewTest, OverlappingDropsLeaveTheBallItsOwnSettings) {
    tb::physics::SpringJoint* joint = nullptr;
    Player& player = Ball([&](tb::GameObject& ball) { joint = &AddSpring(ball); });
    StartPainting();
    // The second drop begins at 0.3 s, while the first still holds the springs. If it took the
    // 1000 and 200 it finds for the ball's own, they would stay for good.
    Frames(15);
    StartPainting();
    // Now at 0.7 s: the first drop's springs would have ended at 0.45 s, the second's are due at
    // 0.75 s.
    Frames(20);  // past the first drop's 0.45 s
    EXPECT_EQ(joint->Spring(), 1000) << "the second drop's springs are still held";
    Frames(120);
    EXPECT_EQ(joint->Spring(), 50);
    EXPECT_EQ(joint->Damper(), 3);
    EXPECT_EQ(Body(player).Drag(), 0.5f);
    EXPECT_EQ(Body(player).Interpolation(), RigidbodyInterpolation::Interpolate);
}

TEST_F(BallViewTest, AChangeWithoutAPreviousSegmentOnlyStopsPainting) {
    Player& player = Ball();
    StartPainting();
    Frames(100);
    glm::vec3 resting = player.GetTransform().Position();
    Change(nullptr, &second);
    EXPECT_FALSE(player.BallPaint().CanPaint);
    // Two seconds, well past the 1.1 s after which a poof would have dropped the ball somewhere
    // else.
    Frames(100);
    ExpectAt(player, resting);
    EXPECT_EQ(Colour(player), kFirst);
    EXPECT_TRUE(player.Renderer->Enabled());
    EXPECT_THAT(events.Names("haptic"), testing::IsEmpty()) << "no poof";
}

TEST_F(BallViewTest, ItListensFromGameStartToFinishAndATeleportRequestOnlyLogs) {
    Player& player = Ball();
    gameManager.FinishGame();
    StartPainting();
    // The ball is still hidden as the helper left it, so the signal raised after the finish had no
    // effect.
    EXPECT_FALSE(player.Renderer->Enabled()) << "not listening after the finish";
    gameManager.StartGame();
    StartPainting();
    Frames(100);
    // Captured only after the ball has dropped and settled, so that the request's message stands
    // alone.
    tb::test::LogCapture log;
    Game::TeleportBallSig teleport;
    teleport.Pos = {5, 5, 5};
    signalBus.Raise(teleport);
    EXPECT_THAT(log.Texts(), ElementsAre("Teleport"));
    Frames(1);
    // The ball rests more than 8 units from {5, 5, 5}, so a distance above 4 rules out a move
    // there.
    EXPECT_GT(glm::distance(player.GetTransform().Position(), teleport.Pos), 4) << "still where it rests";
    signalBus.Raise<Game::ImagePaintedSignal>();
    EXPECT_FALSE(player.BallPaint().CanPaint);
}

// Every drop re-arms the landing splash: the first of each level as much as those between segments. The
// ball's own, not that of another ball earlier in the scene.
TEST_F(BallViewTest, EveryDropEndsInOneSplashAndOneLightTap) {
    auto& splash = scene.CreateObject("Splash").AddComponent<tb::particles::ParticleSystem>();
    splash.Main().PlayOnAwake = false;
    scene.CreateObject("OtherBall").AddComponent<Crutch>().Construct(hapticPlayer);
    Ball([&](tb::GameObject& ball) { ball.AddComponent<Crutch>(&splash).Construct(hapticPlayer); });
    ASSERT_THAT(events.Names("haptic"), ElementsAre("Light")) << "the ball touched the ground it was put on";
    StartPainting();
    Frames(100);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Light"));
    Change(&first, &second);
    Frames(150);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Light", "Heavy", "Medium", "Light"));
    StartPainting();  // the next level
    Frames(100);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Light", "Heavy", "Medium", "Light", "Light"));
}

TEST_F(BallViewTest, TheFinalJumpSquashesTheFakeBallAndSpringsItOutOfViewIn049Seconds) {
    Player& player = Ball();
    StartPainting();
    Frames(100);
    glm::vec3 at = player.GetTransform().Position();
    signalBus.Raise<Game::ImagePaintedPreCameraSig>();
    EXPECT_FALSE(player.Renderer->Enabled());
    EXPECT_TRUE(fake.Enabled());
    EXPECT_EQ(fake.SharedMaterial(), player.Renderer->SharedMaterial()) << "the ball's colour and size";
    EXPECT_FALSE(paintVFX.ActiveSelf());
    // From here the fake ball moves alone, starting where the real one was hidden.
    tb::Transform& jumper = fake.GetTransform();
    EXPECT_NEAR(glm::distance(jumper.Position(), at), 0, 1e-5f);
    Frames(2);  // 0.04 s
    EXPECT_NEAR(jumper.LocalScale().y, 0.33f, 1e-4f);
    Frames(2);  // 0.08 s: squashed and recovering, still on the ground
    EXPECT_GT(jumper.LocalScale().y, 0.33f);
    EXPECT_EQ(jumper.Position().y, at.y);
    Frames(1);  // 0.1 s: rising
    EXPECT_GT(jumper.Position().y, at.y);
    // The frames add up to 24, or 0.48 s, the last one before the jump's 0.49 s runs out; the 25th
    // ends it.
    Frames(19);  // 0.48 s
    EXPECT_TRUE(fake.Enabled());
    EXPECT_LT(jumper.Position().y, BallViewController::JumpHeight);
    Frames(1);  // 0.5 s
    EXPECT_FALSE(fake.Enabled());
    // JumpHeight is the world height reached, not a distance added to the ball's resting height.
    // The scale is back at 1, so the squash leaves nothing behind.
    EXPECT_EQ(jumper.Position().y, BallViewController::JumpHeight);
    EXPECT_EQ(jumper.LocalScale().y, 1);
}

// A drop's paint effect comes back 1.5 s after it only if the ball still paints then: not during a poof
// that came sooner, nor once the picture is done (its trail would pile drops up under the hidden ball).
TEST_F(BallViewTest, APaintEffectDueAfterAPoofOrThePicturesEndStaysOff) {
    Player& player = Ball();
    StartPainting();
    Frames(50);  // 1 s after the drop
    Change(&first, &second);
    Frames(30);  // 1.6 s: the first drop's revert is over, the ball is hidden in the poof
    EXPECT_FALSE(paintVFX.ActiveSelf());
    Frames(110);  // 1.5 s after the second drop, which came 1.1 s after the change
    EXPECT_TRUE(paintVFX.ActiveSelf());

    StartPainting();  // a last segment painted 0.5 s after its drop
    Frames(25);
    player.ViewController().Disable();  // as the picture rule does
    signalBus.Raise<Game::ImagePaintedPreCameraSig>();
    Frames(100);
    EXPECT_FALSE(paintVFX.ActiveSelf());
}

// Unhappy orders: the picture reloaded during a poof, the ball destroyed during one.
TEST_F(BallViewTest, APoofOutlivedByItsSegmentsEndsAndOneOutlivingTheBallEndsWithIt) {
    Player& player = Ball();
    StartPainting();
    Frames(100);
    Change(&first, &second);
    // The segment goes while the poof is on its way. The ball is still hidden after 0.3 s, but at
    // 1.1 s there is no place to drop it, so it stays hidden with painting off.
    scene.Destroy(second.GetGameObject());
    Frames(80);
    EXPECT_FALSE(player.Renderer->Enabled()) << "nowhere to drop";
    EXPECT_FALSE(player.BallPaint().CanPaint);

    // Uses the first segment on both sides because the second was destroyed above. The ball then
    // goes after 0.1 s, in the middle of this new poof.
    Change(&first, &first);
    Frames(5);
    scene.Destroy(player.GetGameObject());
    Frames(80);
    // Nothing is asserted from here on: the test passes if neither the rest of the poof nor these
    // calls reach the destroyed view.
    gameManager.FinishGame();  // the view has left the game manager
    gameManager.StartGame();
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test
