#pragma once

#include <array>
#include <cstdint>

namespace tb::physics {

// Which pairs of the 32 layers collide; every pair does until told otherwise. Symmetric.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool Collides(int a, int b) const;

private:
    std::array<uint32_t, 32> _rows;
};

}  // namespace tb::physics
