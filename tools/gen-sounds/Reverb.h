#pragma once

#include <vector>

#include "Signal.h"

namespace gensounds {

// A small mono room (parallel damped combs into allpasses), for the soft wet tails of the clips.
class Reverb {
public:
    // `roomSize` 0..1 sets the tail's length, `damping` 0..1 how fast its highs fade.
    Reverb(double roomSize, double damping);

    // Adds the room's answer to `signal`, `wet` times as loud as the dry sound.
    void Apply(Signal& signal, float wet);

private:
    struct Comb {
        std::vector<float> Buffer;
        size_t Index = 0;
        float Store = 0;
    };
    struct Allpass {
        std::vector<float> Buffer;
        size_t Index = 0;
    };

    float Process(float input);
    float ProcessComb(Comb& comb, float input) const;
    static float ProcessAllpass(Allpass& allpass, float input);

    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
    float _feedback;
    float _damping;
};

}  // namespace gensounds
