#pragma once

namespace tb::render {

// How quads mix with what is behind them.
enum class BlendMode {
    Alpha,     // over what is behind, by alpha: smoke, paint, confetti
    Additive,  // adds light, by alpha: sparks, glows, flares
};

}  // namespace tb::render
