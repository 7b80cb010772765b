#pragma once

#include "engine/tween/ValueRecord.h"

namespace tb::tween {

// Shakes a vector away from its start along a punch and back: an oscillation that dies out linearly
// and ends exactly on the start value. Its end value is the punch itself.
class PunchRecord : public ValueRecord<glm::vec3> {
public:
    // `vibrato`: oscillations per second (at least one over the whole punch). `elasticity` 0..1: how far
    // the swings go past the start, against the punch, relative to the swings along it.
    void SetShape(int vibrato, float elasticity);
    void Reset() override;

protected:
    void PlayTo(int loop, double time) override;

private:
    float Swing(float progress) const;

    int _vibrato = 10;
    float _elasticity = 1;
};

}  // namespace tb::tween
