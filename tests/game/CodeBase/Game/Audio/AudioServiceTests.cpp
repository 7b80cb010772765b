/*
 * Checks that switching an audio channel writes one float parameter of the mixer: 0 for on, -80
 * for off. The fixture builds a world with a Null audio output, adds the mixer groups from the
 * content folder and presets three parameters to -7.5, which lets a test tell a written parameter
 * from an untouched one. One parameterised test runs once per channel; two plain tests cover the
 * named switches and channel values outside the enumeration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Game/AudioService.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/core/ContentRoot.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace Pomrel::Game {
namespace {

struct AudioServiceTest : testing::Test {
    AudioServiceTest() {
        mixer.AddGroups(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "mixer.json");
        // Values no switch produces, so that a parameter touched by mistake shows.
        for (const char* parameter : {"Master", "Music", "SFX"}) mixer.SetFloat(parameter, -7.5f);
    }

    // The order of these fields matters: the mixer comes from the audio system, which lives in the
    // world, and the service is built on the mixer.
    tb::World world;
    tb::audio::AudioSystem& audio = world.AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null);
    tb::audio::AudioMixer& mixer = audio.CreateMixer();
    AudioService& service = world.GetScene().CreateObject("Audio").AddComponent<AudioService>(mixer);
};

struct ChannelCase {
    AudioChannel Channel;
    const char* Parameter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter name in
// failures.
void PrintTo(const ChannelCase& c, std::ostream* out) { *out << c.Parameter; }

class AudioServiceChannelTest : public AudioServiceTest, public testing::WithParamInterface<ChannelCase> {};

TEST_P(AudioServiceChannelTest, SwitchSetsItsOwnParameterAndLeavesTheOthers) {
    const ChannelCase& c = GetParam();
    service.SwitchChannel(c.Channel, false);
    for (const char* parameter : {"Master", "Music", "SFX"}) {
        // With Music switched off, this gives -80 for Music and -7.5 for Master and SFX. The
        // string_view compares text rather than pointers.
        float expected = std::string_view(parameter) == c.Parameter ? -80.0f : -7.5f;
        EXPECT_EQ(mixer.GetFloat(parameter), expected) << parameter;
    }
    service.SwitchChannel(c.Channel, true);
    EXPECT_EQ(mixer.GetFloat(c.Parameter), 0.0f);
    // A second switch to the same state must keep 0, since a switch sets the value and does not
    // toggle it.
    service.SwitchChannel(c.Channel, true);
    EXPECT_EQ(mixer.GetFloat(c.Parameter), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Channels, AudioServiceChannelTest,
                         testing::Values(ChannelCase{AudioChannel::Master, "Master"},
                                         ChannelCase{AudioChannel::Music, "Music"},
                                         ChannelCase{AudioChannel::SFX, "SFX"}),
                         [](const auto& info) { return std::string(info.param.Parameter); });

TEST_F(AudioServiceTest, NamedSwitchesAreTheChannelSwitches) {
    service.SwitchMaster(false);
    service.SwitchMusic(false);
    service.SwitchSFX(false);
    EXPECT_EQ(mixer.GetFloat("Master"), AudioService::MinVolume);
    EXPECT_EQ(mixer.GetFloat("Music"), AudioService::MinVolume);
    EXPECT_EQ(mixer.GetFloat("SFX"), AudioService::MinVolume);
    service.SwitchMusic(true);
    EXPECT_EQ(mixer.GetFloat("Music"), AudioService::MaxVolume);
}

TEST_F(AudioServiceTest, ChannelOutsideTheEnumerationFailsNamingChannel) {
    for (int value : {3, -1}) {
        EXPECT_THAT([&] { service.SwitchChannel(static_cast<AudioChannel>(value), true); },
                    ThrowsMessage<std::out_of_range>(HasSubstr("channel")))
            << value;
    }
    // A refused switch must throw before it writes, so the preset values are still there.
    for (const char* parameter : {"Master", "Music", "SFX"}) EXPECT_EQ(mixer.GetFloat(parameter), -7.5f);
}

}  // namespace
}  // namespace Pomrel::Game
