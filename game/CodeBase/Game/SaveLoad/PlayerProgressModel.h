#pragma once

#include <cstdint>
#include <limits>
#include <tuple>

#include "engine/services/JsonField.h"
#include "engine/services/JsonFields.h"

namespace Pomrel::Game {

// The player's progress, stored as one compact JSON object with a member per field, in field order.
class PlayerProgressModel {
public:
    int32_t Level = 1;
    bool TutorialPassed = false;
    bool SoundEnabled = true;
    bool MusicEnabled = true;
    bool VibrationEnabled = true;

    // The level that follows `level`. The highest level the record can hold is played again rather
    // than wrapping round to a negative one.
    static constexpr int32_t LevelAfter(int32_t level) {
        return level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
    }
};

}  // namespace Pomrel::Game

// The stored form, kept beside the fields so that their names and order cannot drift apart.
template <>
struct tb::services::JsonFields<Pomrel::Game::PlayerProgressModel> {
    using Model = Pomrel::Game::PlayerProgressModel;
    static constexpr auto List = std::make_tuple(
        JsonField("Level", &Model::Level), JsonField("TutorialPassed", &Model::TutorialPassed),
        JsonField("SoundEnabled", &Model::SoundEnabled), JsonField("MusicEnabled", &Model::MusicEnabled),
        JsonField("VibrationEnabled", &Model::VibrationEnabled));
};
