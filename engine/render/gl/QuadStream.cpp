/*
 * Streams quads to the GPU through one vertex array, which remembers the attribute layout and the
 * index buffer. Upload replaces the vertices on each call but rewrites the indices only when a
 * batch holds more quads than any before. The two recorded capacities must match the storage the
 * buffers really have, so they go back to zero when the objects are made again.
 */
#include "engine/render/gl/QuadStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl/MeshCache.h"

namespace tb::render::gl {
namespace {

// Returns `have` if it is enough, else doubles it, starting from 64: have 0 and need 100 give 128.
size_t Doubled(size_t have, size_t need) {
    size_t size = have ? have : 64;
    while (size < need) size *= 2;
    return size;
}

// Stores the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// first.
void Attribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

QuadStream::QuadStream() { Make(); }

void QuadStream::Remake() {
    // The new buffers have no storage. With the old counts kept, GrowIndices would return early
    // and draws would read an empty index buffer.
    _vertexBytes = 0;
    _indexedQuads = 0;
    Make();
}

void QuadStream::Make() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    Attribute(kPositionAttribute, 3, offsetof(QuadVertex, Position));
    Attribute(kUvAttribute, 2, offsetof(QuadVertex, Uv));
    Attribute(kColorAttribute, 4, offsetof(QuadVertex, Color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBindVertexArray(0);
}

QuadStream::~QuadStream() {
    if (!DeviceAlive()) return;
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
}

void QuadStream::Upload(std::span<const QuadVertex> vertices) {
    glBindVertexArray(_vertexArray);
    // Whole division: vertices beyond the last full four get no indices.
    GrowIndices(vertices.size() / 4);
    size_t bytes = vertices.size_bytes();
    if (bytes > _vertexBytes) _vertexBytes = Doubled(_vertexBytes, bytes);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void QuadStream::GrowIndices(size_t quads) {
    if (quads <= _indexedQuads) return;
    _indexedQuads = Doubled(_indexedQuads, quads);
    std::vector<uint32_t> indices;
    indices.reserve(_indexedQuads * 6);
    for (uint32_t quad = 0; quad < _indexedQuads; ++quad) {
        // Quad 2 owns vertices 8 to 11 and gets the indices 8, 9, 10, 8, 10, 11.
        uint32_t first = quad * 4;
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
    }
    // The element buffer belongs to the vertex array, which Upload has bound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace tb::render::gl
