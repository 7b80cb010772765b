/*
 * Checks the mixer's group tree, its exposed volume parameters and its loading from JSON, without
 * opening an audio system. Groups are either read from the content folder's description or built
 * by hand, then driven by name through SetFloat in decibels and read back as linear gain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace tb::audio {
namespace {

const std::filesystem::path kMixerDescription =
    std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "mixer.json";

TEST(AudioMixerTest, ContentMixerHasMasterWithMusicAndSfxBelowIt) {
    AudioMixer mixer;
    mixer.AddGroups(ContentRoot(TINTBALL_CONTENT_DIR), kMixerDescription);
    AudioMixerGroup* master = mixer.FindGroup("Master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->Parent(), nullptr);
    for (const char* name : {"Music", "SFX"}) {
        ASSERT_NE(mixer.FindGroup(name), nullptr) << name;
        EXPECT_EQ(mixer.FindGroup(name)->Parent(), master) << name;
        EXPECT_EQ(mixer.GetFloat(name), 0.0f) << name;
    }
    EXPECT_EQ(mixer.GetFloat("Master"), 0.0f);
}

TEST(AudioMixerTest, DecibelsBecomeLinearGainWithSilenceAtMinus80) {
    struct Case {
        float Decibels;
        float Gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1. At -80 the formula would give 1e-4, ten times the
    // tolerance away from 0, so the case passes with a real cut-off and not by rounding. The -79.9
    // case pins the curve just above it.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2},
                   Case{-79.9f, 1.0116e-4f}, Case{-80, 0}, Case{-120, 0}}) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.Decibels), c.Gain, 1e-5) << c.Decibels;
    }
}

TEST(AudioMixerTest, GroupGainIsTheProductOfItsChain) {
    AudioMixer mixer;
    AudioMixerGroup& master = mixer.AddGroup("Master");
    AudioMixerGroup& music = mixer.AddGroup("Music", &master);
    mixer.ExposeVolume("Master", master);
    mixer.ExposeVolume("Music", music);
    mixer.SetFloat("Master", -6.0206f);
    mixer.SetFloat("Music", -20);
    EXPECT_NEAR(master.ChainGain(), 0.5f, 1e-5);
    // The chain multiplies: 0.5 for Master times 0.1 for Music.
    EXPECT_NEAR(music.ChainGain(), 0.05f, 1e-5);
    mixer.SetFloat("Master", -80);
    EXPECT_EQ(music.ChainGain(), 0.0f);
}

TEST(AudioMixerTest, EachParameterChangeIsAnnounced) {
    int changes = 0;
    AudioMixer mixer([&] { ++changes; });
    mixer.ExposeVolume("SFX", mixer.AddGroup("SFX"));
    mixer.SetFloat("SFX", -80);
    // Setting the same value again still counts as a change. The total of 2 also means that adding
    // and exposing the group announce nothing.
    mixer.SetFloat("SFX", -80);
    EXPECT_EQ(changes, 2);
}

TEST(AudioMixerTest, UnknownParameterFailsNamingIt) {
    AudioMixer mixer;
    mixer.AddGroups(ContentRoot(TINTBALL_CONTENT_DIR), kMixerDescription);
    EXPECT_THAT([&] { mixer.SetFloat("Voice", 0); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("\"Voice\"")));
    // Parameter names are case-sensitive: "Master" exists, "master" does not.
    EXPECT_THAT([&] { mixer.GetFloat("master"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("\"master\"")));
}

TEST(AudioMixerTest, BadDescriptionFailsNamingTheFile) {
    test::TempFolder folder;
    // In turn: no JSON at all, groups that are no array, a parent that is not defined, and a name
    // that is no string.
    for (const char* text : {"", R"({"groups": 3})", R"({"groups": [{"name": "Music", "parent": "Master"}]})",
                             R"({"groups": [{"name": 5}]})"}) {
        std::ofstream(folder / "mixer.json") << text;
        // A fresh mixer per text keeps groups from an earlier round out of the next.
        AudioMixer mixer;
        EXPECT_THAT([&] { mixer.AddGroups(ContentRoot(folder.Path()), folder / "mixer.json"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr((folder / "mixer.json").string())))
            << text;
    }
}

}  // namespace
}  // namespace tb::audio
