#pragma once

namespace tb::render {

namespace gl {
struct ViewUniforms;
}

class GraphicsDevice;
struct QuadBatch;

// A pass of its own in every camera's drawing. The camera hands it the quad batches it claims instead
// of drawing them; once the camera's own work is drawn, the feature draws what it was given into the
// camera's frame and forgets it. A batch's vertices stay valid until then.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual bool Claims(const QuadBatch& batch) const = 0;
    virtual void Add(const QuadBatch& batch) = 0;
    virtual void Finish(GraphicsDevice& device, const gl::ViewUniforms& view) = 0;
};

}  // namespace tb::render
