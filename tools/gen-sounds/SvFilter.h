#pragma once

namespace gensounds {

// A state-variable filter (trapezoidal form): stable while its cutoff moves from sample to sample.
class SvFilter {
public:
    struct Outputs {
        float Low;
        float Band;
        float High;
    };

    SvFilter(double cutoffHz, double q) { Set(cutoffHz, q); }

    void Set(double cutoffHz, double q);
    Outputs Process(float input);

private:
    double _a1 = 0, _a2 = 0, _a3 = 0, _k = 1;
    double _ic1 = 0, _ic2 = 0;
};

}  // namespace gensounds
