#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/Mesh.h"
#include "engine/core/WeakRef.h"

namespace tb::render::gl {

// Vertex attribute locations, as the shaders declare them.
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kUvAttribute = 2;

// A mesh's copy on the GPU.
struct GpuMesh {
    GLuint VertexArray = 0;
    GLuint Vertices = 0;
    GLuint Indices = 0;
    uint64_t Version = 0;
    WeakRef<const Mesh> Source;
};

// GPU copies of CPU meshes: uploaded on first use and again only when the mesh's Version changes.
class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    const GpuMesh& Get(const Mesh& mesh);
    // Lets go of the copies of meshes that no longer exist.
    void Collect();
    // After a device reset: the copies went with the old context; each is uploaded again when next drawn.
    void Forget() { _meshes.clear(); }
    size_t Size() const { return _meshes.size(); }
    uint64_t Uploads() const { return _uploads; }

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Delete(const GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    uint64_t _uploads = 0;
};

}  // namespace tb::render::gl
