#pragma once

#include <epoxy/gl.h>

#include <span>

#include "engine/render/GpuResource.h"
#include "engine/render/QuadVertex.h"

namespace tb::render::gl {

// Where quad shaders read the vertex colour; position and uv share the mesh attributes' locations.
inline constexpr GLuint kColorAttribute = 3;

// One vertex stream for quads rebuilt every frame: each upload replaces the buffer's contents (the
// driver hands out fresh storage while earlier draws still read the old), and the indices, two
// triangles per quad, are made once for as many quads as were ever asked for. Both grow by doubling,
// so steady use allocates nothing.
class QuadStream : GpuResource {
public:
    QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;
    ~QuadStream();

    // Uploads the vertices (four per quad) and leaves the stream's vertex array bound for the draw.
    void Upload(std::span<const QuadVertex> vertices);
    // Indices to draw for `quads` quads.
    static GLsizei IndexCount(size_t quads) { return static_cast<GLsizei>(quads * 6); }

private:
    // Made again empty; the buffers grow again with the next uploads.
    void Remake() override;
    void Make();
    void GrowIndices(size_t quads);

    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    size_t _vertexBytes = 0;
    size_t _indexedQuads = 0;
};

}  // namespace tb::render::gl
