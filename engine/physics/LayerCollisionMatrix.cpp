/*
 * Holds one mask of colliding layers per layer and writes each change into both layers' rows, so a
 * lookup needs just one row.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <cassert>

#include "engine/core/Layers.h"

namespace tb::physics {

LayerCollisionMatrix::LayerCollisionMatrix() { _rows.fill(Layers::kAll); }

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < Layers::kCount && b >= 0 && b < Layers::kCount);
    if (ignore) {
        // Ignoring 3 and 5 takes 5 out of row 3 and 3 out of row 5.
        _rows[a] &= ~Layers::MaskOf(b);
        _rows[b] &= ~Layers::MaskOf(a);
    } else {
        _rows[a] |= Layers::MaskOf(b);
        _rows[b] |= Layers::MaskOf(a);
    }
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
    assert(a >= 0 && a < Layers::kCount);
    return Layers::Contains(_rows[a], b);
}

}  // namespace tb::physics
