#pragma once

namespace tb::particles {

// Where the live particles are kept.
enum class SimulationSpace {
    World,  // once born, they stay where they are when the emitter moves (trails, splashes)
    Local,  // they move with the emitter: positions, speeds and sizes in its units (UI effects)
};

}  // namespace tb::particles
