#pragma once

namespace tb::particles {

enum class ParticleSystemStopBehavior {
    StopEmitting,          // the live particles play out
    StopEmittingAndClear,  // the live particles go at once
};

}  // namespace tb::particles
