#pragma once

#include "engine/core/Component.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadView.h"

namespace tb::render {

// A renderer whose geometry is camera-facing quads, made anew for each camera that sees its object's
// layer. The render system draws it after the opaque scene, with depth test on and depth write off,
// ordered back to front with the other blending work.
class QuadRenderer : public Component {
public:
    // The quads as `view` (world space) sees them. The vertices stay valid until the next call.
    virtual QuadBatch BuildQuads(const QuadView& view) = 0;

    int Layer() const;
};

}  // namespace tb::render
