#pragma once

#include <memory>

#include <tiny_gltf.h>

#include "engine/core/Mesh.h"
#include "engine/core/gltf/GltfAccessors.h"

namespace tb::gltf {

// Turns one glTF mesh into a Mesh in the engine's coordinates (see GltfModel): X mirrored, winding
// reversed, v flipped, one submesh per primitive.
class GltfMeshReader {
public:
    explicit GltfMeshReader(const GltfAccessors& accessors) : _accessors(accessors) {}

    std::shared_ptr<Mesh> Read(const tinygltf::Mesh& source) const;

    static glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }

private:
    struct Presence {
        bool Normals = true;
        bool UVs = true;
    };

    void AppendPrimitive(const tinygltf::Primitive& primitive, const std::string& name, Mesh& mesh,
                         Presence& presence) const;
    void AppendIndices(const tinygltf::Primitive& primitive, const std::string& name, size_t first,
                       size_t vertexCount, Mesh& mesh) const;
    template <class T>
    bool AppendAttribute(const tinygltf::Primitive& primitive, const char* attribute, const std::string& name,
                         size_t vertexCount, std::vector<T>& out) const;

    const GltfAccessors& _accessors;
};

}  // namespace tb::gltf
