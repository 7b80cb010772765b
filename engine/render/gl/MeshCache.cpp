/*
 * Get finds a mesh's copy by the mesh's address and calls Upload when the copy is new, out of date
 * or left by a mesh that has died. Upload packs positions, normals and UVs one after another into
 * a single vertex buffer and records the layout in the vertex array. Copies of dead meshes keep
 * their GL objects until Collect or the destructor deletes them.
 */
#include "engine/render/gl/MeshCache.h"

namespace tb::render::gl {
namespace {

template <class T>
size_t Bytes(const std::vector<T>& values) {
    return values.size() * sizeof(T);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : _meshes) Delete(gpu);
}

const GpuMesh& MeshCache::Get(const Mesh& mesh) {
    // An unknown address gets an empty entry here, and its zero VertexArray forces the first
    // upload. The reference returned stays good while other meshes are added, until Collect erases
    // the entry.
    GpuMesh& gpu = _meshes[&mesh];
    // A dead source means a new mesh now lives at a freed mesh's address.
    if (!gpu.VertexArray || !gpu.Source.Alive() || gpu.Version != mesh.Version()) Upload(mesh, gpu);
    return gpu;
}

void MeshCache::Collect() {
    std::erase_if(_meshes, [](const auto& entry) {
        if (entry.second.Source.Alive()) return false;
        // The entry holds the only record of the GL names, so they are deleted before it is
        // erased.
        Delete(entry.second);
        return true;
    });
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Names are made once; a later upload refills the same objects.
    if (!gpu.VertexArray) {
        glGenVertexArrays(1, &gpu.VertexArray);
        glGenBuffers(1, &gpu.Vertices);
        glGenBuffers(1, &gpu.Indices);
    }
    // Attributes whose count does not match the positions are left out (the shader sees a constant).
    size_t vertexCount = mesh.Positions.size();
    bool hasNormals = mesh.Normals.size() == vertexCount && vertexCount > 0;
    bool hasUvs = mesh.UVs.size() == vertexCount && vertexCount > 0;
    // Four vertices with 12-byte positions and normals and 8-byte UVs give normalsAt 48, uvsAt 96
    // and total 128. Without normals, uvsAt drops to 48.
    size_t normalsAt = Bytes(mesh.Positions);
    size_t uvsAt = normalsAt + (hasNormals ? Bytes(mesh.Normals) : 0);
    size_t total = uvsAt + (hasUvs ? Bytes(mesh.UVs) : 0);

    glBindVertexArray(gpu.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(normalsAt), mesh.Positions.data());
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    if (hasNormals) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(normalsAt),
                        static_cast<GLsizeiptr>(Bytes(mesh.Normals)), mesh.Normals.data());
        glEnableVertexAttribArray(kNormalAttribute);
        glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(normalsAt));
    } else {
        // The vertex array remembers enabled attributes, so one the mesh has since lost must be
        // turned off, or draws would read at a stale offset.
        glDisableVertexAttribArray(kNormalAttribute);
    }
    if (hasUvs) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uvsAt),
                        static_cast<GLsizeiptr>(Bytes(mesh.UVs)), mesh.UVs.data());
        glEnableVertexAttribArray(kUvAttribute);
        glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(uvsAt));
    } else {
        glDisableVertexAttribArray(kUvAttribute);
    }
    // The element buffer binding is stored in the vertex array, so this must come before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Bytes(mesh.Indices)), mesh.Indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.Version = mesh.Version();
    gpu.Source = &mesh;
    ++_uploads;
}

void MeshCache::Delete(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.VertexArray);
    glDeleteBuffers(1, &gpu.Vertices);
    glDeleteBuffers(1, &gpu.Indices);
}

}  // namespace tb::render::gl
