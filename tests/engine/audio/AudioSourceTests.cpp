/*
 * Plays clips through an AudioSource on a world whose audio system uses the null driver, and
 * checks gain, time, looping, one-shots and pausing. Playback runs on the real clock and not on
 * world frames, so the tests sleep or poll, and their time checks are ranges wide enough for a
 * little mixing between two calls. The fixture loads a long clip for position checks and a short
 * one for checks that need a clip to end.
 */
#include <sndfile.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tests/engine/audio/ClipFiles.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

using testing::AllOf;
using testing::FloatNear;
using testing::Ge;
using testing::Lt;

namespace tb::audio {
namespace {

// The null driver mixes in real time; wait for what it does, with a generous limit.
bool WaitFor(const std::function<bool()>& done) {
    // The condition is tested before the clock in each round, so work that finished during the
    // last sleep still counts as done.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A two-second tone to loop and a short blip, written before the fixture loads them.
struct ClipFolder : test::TempFolder {
    ClipFolder() {
        test::WriteTone(*this / "loop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2.0);
        test::WriteTone(*this / "blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.15);
    }
};

struct AudioSourceTest : testing::Test {
    AudioSourceTest() {
        mixer.AddGroups(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "mixer.json");
    }

    // Members are built in this order and depend on it: the files must exist before the clips
    // load, the world before its audio system, and that before the mixer and clips. The
    // constructor body runs after them all, when the mixer is ready to take its groups.
    ClipFolder folder;
    World world;
    AudioSystem& audio = world.AddSubsystem<AudioSystem>(AudioOutput::Null);
    AudioMixer& mixer = audio.CreateMixer();
    const AudioClip& loop = audio.LoadClip(ContentRoot(folder.Path()), folder / "loop.wav");
    const AudioClip& blip = audio.LoadClip(ContentRoot(folder.Path()), folder / "blip.wav");
    GameObject& speaker = world.GetScene().CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, EffectiveGainFollowsTheGroupChain) {
    source.SetVolume(0.5f);
    source.SetOutputGroup(mixer.FindGroup("Music"));
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.5f);

    mixer.SetFloat("Master", -6.0206f);
    // Volume 0.5 times Master's 0.5 times Music's 1 gives 0.25.
    EXPECT_THAT(source.EffectiveGain(), FloatNear(0.25f, 1e-4));
    // SFX is a sibling of Music, so muting it must leave this source alone.
    mixer.SetFloat("SFX", -80);
    EXPECT_THAT(source.EffectiveGain(), FloatNear(0.25f, 1e-4));
    mixer.SetFloat("Music", -80);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    mixer.SetFloat("Music", 0);
    EXPECT_THAT(source.EffectiveGain(), FloatNear(0.25f, 1e-4));

    source.SetOutputGroup(mixer.FindGroup("SFX"));
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    // Without a group the mixer drops out entirely: Master is still at -6 dB, yet the gain is the
    // bare volume again.
    source.SetOutputGroup(nullptr);
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.5f);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    source.SetVolume(3);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWherePlayStarts) {
    source.SetClip(&loop);
    source.SetLoop(true);
    source.SetTime(0.8f);
    EXPECT_FLOAT_EQ(source.Time(), 0.8f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The clip advances between Play and this read; the upper bound allows 0.2 s for that.
    EXPECT_THAT(source.Time(), AllOf(Ge(0.8f), Lt(1.0f)));
}

TEST_F(AudioSourceTest, TimeSetWhilePlayingSeeksAndReadsBack) {
    source.SetClip(&loop);
    source.SetLoop(true);
    source.Play();
    source.SetTime(1.25f);
    EXPECT_THAT(source.Time(), AllOf(Ge(1.25f), Lt(1.45f)));
    float start = source.Time();
    // The second condition covers the loop: once the clip wraps at 2 s, its time is below the
    // start.
    EXPECT_TRUE(WaitFor([&] { return source.Time() > start + 0.05f || source.Time() < start; }));
}

TEST_F(AudioSourceTest, TimeIsClampedToTheClip) {
    source.SetClip(&loop);
    source.SetTime(loop.Length());
    // The clip's end is no valid position, so the time lands just short of it. The millisecond
    // allowed is about 22 frames at 22050 Hz.
    EXPECT_THAT(source.Time(), AllOf(Ge(loop.Length() - 0.001f), Lt(loop.Length())));
    source.SetTime(-2);
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipWithoutLoopEndsByItself) {
    source.SetClip(&blip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !source.IsPlaying(); }));
    // A clip that ran out reads as time 0, not as its length.
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
    source.SetClip(&blip);
    source.SetLoop(true);
    source.Play();
    // More than twice the 0.15 s of the blip, so without the loop it would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutInterruptingIt) {
    source.SetClip(&loop);
    source.SetLoop(true);
    source.Play();
    // Starting at 1 s leaves a second before the loop wraps, far longer than a blip. A time below
    // 1 further down would mean that a one-shot had restarted the clip.
    source.SetTime(1.0f);
    source.PlayOneShot(blip);
    source.PlayOneShot(blip, 0.5f);
    EXPECT_EQ(source.OneShotsPlaying(), 2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), &loop);
    EXPECT_GE(source.Time(), 1.0f);
    EXPECT_TRUE(WaitFor([&] { return source.OneShotsPlaying() == 0; }));
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    source.SetClip(&loop);
    source.Play();
    source.PlayOneShot(blip);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
    source.SetClip(&loop);
    source.Play();
    source.SetClip(&blip);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InactiveObjectIsSilentAndResumesWhereItWasWhenActiveAgain) {
    source.SetClip(&loop);
    source.SetLoop(true);
    source.Play();
    // Half a second remains before the wrap, so the resumed time can be compared with the paused
    // one directly.
    source.SetTime(1.5f);
    source.PlayOneShot(blip);
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
    float paused = source.Time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.Time(), paused);

    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // The bound equals the sleep above: had the clip run on while its object was inactive, it
    // would be at least 0.1 s ahead.
    EXPECT_THAT(source.Time(), AllOf(Ge(paused), Lt(paused + 0.1f)));
}

TEST_F(AudioSourceTest, StoppedSourceStaysStoppedWhenItsObjectComesBack) {
    source.SetClip(&loop);
    // Play was never called, so activation has nothing to resume.
    speaker.SetActive(false);
    speaker.SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothing) {
    source.Play();
    // With no clip there is no length to seek in, and the time stays 0.
    source.SetTime(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchBelowZeroCountsAsStill) {
    source.SetPitch(1.5f);
    EXPECT_EQ(source.Pitch(), 1.5f);
    source.SetClip(&loop);
    source.SetLoop(true);
    source.SetPitch(-1);
    source.Play();
    source.SetTime(0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The source counts as playing but stands still: at normal pitch the sleep would have moved it
    // by 0.1 s, a hundred times the tolerance.
    EXPECT_THAT(source.Time(), FloatNear(0.5f, 1e-3));
}

}  // namespace
}  // namespace tb::audio
