/*
 * Checks which clip the ball's audio source holds and how its pitch, volume and playback time
 * follow from painting, ground contact and speed. Most tests place a ball, let its probe run,
 * switch it off and then call the sound's update by hand with a chosen painting flag and speed.
 * The last one leaves the ball on and goes through the real stick, physics and frames. Random
 * start times are checked against a copy of the world's generator, which stays in step only if
 * both draw equally often.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

using testing::AllOf;
using testing::Ge;
using testing::Lt;

namespace Pomrel::Gameplay::Player::test {
namespace {

using tb::audio::AudioClip;
using tb::audio::AudioSource;

class BallSoundTest : public BallFixture {
protected:
    // A ball whose ground probe has run where it stands, then switched off so that the test drives
    // its sound frame by frame.
    Player& StandingBall(glm::vec3 position) {
        // The order matters: gravity goes first so the height holds, the frames then start the
        // ball and run its probe, and only after that is it switched off. Switched off earlier, it
        // would have no probe result for the sound to use.
        Player& player = MakeBall(DefaultSettings(), position);
        Body(player).SetUseGravity(false);
        player.BallMovement().DisableMovement();
        Frames(2);
        player.Switch(false);
        return player;
    }
    // Runs the sound's frame with the ball at squared speed `s` along +x.
    void SoundFrame(Player& player, bool painting, float s) {
        player.BallPaint().IsPainting = painting;
        // The sound works on squared speed, so the root is set here: s = 2.3 becomes a velocity of
        // about 1.52.
        Body(player).SetVelocity({std::sqrt(s), 0, 0});
        player.BallSound().OnUpdate();
    }
    AudioSource& Source(Player& player) { return *player.GetComponent<AudioSource>(); }
    const AudioClip* PaintClip() const { return soundCatalog.GameplaySoundCatalog.BallPaint; }
    const AudioClip* RollClip() const { return soundCatalog.GameplaySoundCatalog.BallRoll; }
};

TEST_F(BallSoundTest, AtStartTheSourceHoldsThePaintingClipWithoutPlaying) {
    Player& player = MakeBall(DefaultSettings(), {0, 40, 0});
    Frames(1);
    EXPECT_EQ(Source(player).Clip(), PaintClip());
    EXPECT_FALSE(Source(player).IsPlaying());
}

TEST_F(BallSoundTest, PitchAndVolumeFollowTheSquaredSpeedUpTo4Point6) {
    Ground(0, kGroundLayer);
    Player& player = StandingBall({0, 0.5f, 0});
    struct Case {
        bool Painting;
        float S;
        float Pitch, Volume;
    };
    // With t = min(s / 4.6, 1), painting goes from pitch 0.9 to 1.5 and volume 0 to 1, so s = 2.3
    // gives t = 0.5, pitch 1.2 and volume 0.5. The rolling values lie on 0.8 + 0.4 * t and 0.6 *
    // t. A speed of 20 stays at the upper end.
    const Case cases[] = {
        {true, 0, 0.9f, 0},      {true, 2.3f, 1.2f, 0.5f},  {true, 4.6f, 1.5f, 1},    {true, 20, 1.5f, 1},
        {false, 2.3f, 1, 0.3f},  {false, 4.6f, 1.2f, 0.6f}, {false, 20, 1.2f, 0.6f},
    };
    for (const Case& c : cases) {
        SoundFrame(player, c.Painting, c.S);
        EXPECT_EQ(Source(player).Clip(), c.Painting ? PaintClip() : RollClip());
        EXPECT_NEAR(Source(player).Pitch(), c.Pitch, 1e-5f) << c.Painting << " at " << c.S;
        EXPECT_NEAR(Source(player).Volume(), c.Volume, 1e-5f) << c.Painting << " at " << c.S;
    }
}

TEST_F(BallSoundTest, EveryChangeOfBranchRestartsItsClipAtARandomTimeAndStayingNeverDoes) {
    Ground(0, kGroundLayer);
    Player& player = StandingBall({0, 0.5f, 0});
    GetWorld().GetRandom().Seed(7);
    // A copy taken before the first restart, so it yields the same numbers as the world's
    // generator in the same order.
    tb::Random expected = GetWorld().GetRandom();
    auto expectRestart = [&](const AudioClip* clip) {
        // Moves the copy on by one draw, so this must be called once for each restart and in the
        // same order.
        float at = expected.Range(0.0f, clip->Length());
        EXPECT_EQ(Source(player).Clip(), clip);
        EXPECT_TRUE(Source(player).IsPlaying());
        // The lower bound allows for rounding and the upper for playback that has already moved on
        // a little.
        EXPECT_THAT(Source(player).Time(), AllOf(Ge(at - 1e-3f), Lt(at + 0.25f)));
    };
    // The source has held this clip since the start, yet entering the painting branch still counts
    // as a change and restarts it.
    SoundFrame(player, true, 1);
    expectRestart(PaintClip());
    SoundFrame(player, false, 1);
    expectRestart(RollClip());
    SoundFrame(player, true, 1);
    expectRestart(PaintClip());

    for (int i = 0; i < 5; ++i) SoundFrame(player, true, 2);
    // Drawing from a copy leaves the world's generator alone. Had one of the five frames above
    // restarted the clip, the next numbers would differ.
    tb::Random world = GetWorld().GetRandom();
    EXPECT_EQ(world.NextUInt(), expected.NextUInt()) << "no more random times drawn";
    EXPECT_EQ(Source(player).Clip(), PaintClip());
}

TEST_F(BallSoundTest, InTheAirWithoutPaintTheLastSoundGoesOn) {
    Player& player = StandingBall({0, 30, 0});
    // Sets the sound that must last: squared speed 2.3 is half scale, so pitch 1.2 and volume 0.5.
    // With no ground below, none of the later speeds, not even zero, may change them.
    SoundFrame(player, true, 2.3f);
    for (float s : {0.0f, 2.0f, 50.0f}) {
        SoundFrame(player, false, s);
        EXPECT_EQ(Source(player).Clip(), PaintClip());
        EXPECT_NEAR(Source(player).Pitch(), 1.2f, 1e-5f);
        EXPECT_NEAR(Source(player).Volume(), 0.5f, 1e-5f);
    }
}

TEST_F(BallSoundTest, ASwitchedOnBallRollsAudiblyOnTheGround) {
    Ground(0, kGroundLayer);
    Player& player = MakeBall(DefaultSettings(), {0, 0.5f, 0});
    Stick({1, 0});
    // The stick drives at 3 units per second, so the squared speed is 9, above the 4.6 where the
    // pitch stops rising.
    Frames(10);
    EXPECT_EQ(Source(player).Clip(), RollClip());
    EXPECT_TRUE(Source(player).IsPlaying());
    EXPECT_NEAR(Source(player).Pitch(), 1.2f, 1e-5f) << "3 units per second is past full scale";
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test
