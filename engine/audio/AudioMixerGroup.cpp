/*
 * Multiplies linear gains from a group up to its root: -20 dB under -20 dB gives 0.01.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace tb::audio {

float AudioMixerGroup::ChainGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->Parent())
        gain *= AudioMixer::DecibelsToGain(group->Volume());
    return gain;
}

}  // namespace tb::audio
