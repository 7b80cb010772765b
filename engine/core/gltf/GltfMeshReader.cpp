/*
 * Builds one engine mesh from a parsed glTF mesh by appending its primitives one after another to
 * shared vertex and index arrays. Each primitive is checked as it is appended, and a bad one ends
 * the read through Fail, which does not return. A Presence record travels from primitive to
 * primitive and notes whether all so far had normals and UVs; only after the last is it decided
 * whether those arrays are kept.
 */
#include "engine/core/gltf/GltfMeshReader.h"
#include "engine/core/Excerpt.h"

#include <numeric>
#include <string>

namespace tb::gltf {

std::shared_ptr<Mesh> GltfMeshReader::Read(const tinygltf::Mesh& source) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = source.name;
    Presence presence;
    for (size_t i = 0; i < source.primitives.size(); ++i) {
        std::string name = "primitive " + std::to_string(i) + " of mesh '" + Excerpt(source.name) + "'";
        uint32_t first = static_cast<uint32_t>(mesh->Indices.size());
        AppendPrimitive(source.primitives[i], name, *mesh, presence);
        mesh->SubMeshes.push_back({first, static_cast<uint32_t>(mesh->Indices.size()) - first});
    }
    // One primitive is the whole mesh: no submesh list needed.
    if (mesh->SubMeshes.size() == 1) mesh->SubMeshes.clear();
    // UVs and normals are all or nothing: once one primitive lacks them, later entries can no
    // longer be relied on to line up with Positions.
    if (!presence.UVs) mesh->UVs.clear();
    if (!presence.Normals) mesh->RecalculateNormals();
    return mesh;
}

void GltfMeshReader::AppendPrimitive(const tinygltf::Primitive& primitive, const std::string& name,
                                     Mesh& mesh, Presence& presence) const {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
        _accessors.Fail(name + " draws mode " + std::to_string(primitive.mode) + ", not triangles");
    auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) _accessors.Fail(name + " has no POSITION");
    size_t first = mesh.Positions.size();
    for (glm::vec3 p : _accessors.Vec3(position->second, "POSITION of " + name))
        mesh.Positions.push_back(Mirror(p));
    size_t count = mesh.Positions.size() - first;

    std::vector<glm::vec3> normals;
    // The call stands left of && so that it still runs, and checks the count, when an earlier
    // primitive had no normals.
    presence.Normals = AppendAttribute(primitive, "NORMAL", name, count, normals) && presence.Normals;
    for (glm::vec3 n : normals) mesh.Normals.push_back(Mirror(n));
    std::vector<glm::vec2> uvs;
    presence.UVs = AppendAttribute(primitive, "TEXCOORD_0", name, count, uvs) && presence.UVs;
    // Flips v: 0.25 becomes 0.75.
    for (glm::vec2 uv : uvs) mesh.UVs.push_back({uv.x, 1 - uv.y});
    AppendIndices(primitive, name, first, count, mesh);
}

// Returns false, with out left empty, when the primitive lacks the attribute; that is allowed, but
// a count that differs from the positions fails the read.
template <class T>
bool GltfMeshReader::AppendAttribute(const tinygltf::Primitive& primitive, const char* attribute,
                                     const std::string& name, size_t vertexCount, std::vector<T>& out) const {
    auto found = primitive.attributes.find(attribute);
    if (found == primitive.attributes.end()) return false;
    std::string what = std::string(attribute) + " of " + name;
    if constexpr (std::is_same_v<T, glm::vec3>) {
        out = _accessors.Vec3(found->second, what);
    } else {
        out = _accessors.Vec2(found->second, what);
    }
    if (out.size() != vertexCount)
        _accessors.Fail(what + " has " + std::to_string(out.size()) + " values for " +
                        std::to_string(vertexCount) + " positions");
    return true;
}

void GltfMeshReader::AppendIndices(const tinygltf::Primitive& primitive, const std::string& name,
                                   size_t first, size_t vertexCount, Mesh& mesh) const {
    std::vector<uint32_t> indices;
    // Without an index accessor the vertices are taken in order, three to a triangle.
    if (primitive.indices >= 0) {
        indices = _accessors.Indices(primitive.indices, "indices of " + name);
    } else {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
    }
    if (indices.size() % 3 != 0) _accessors.Fail("the indices of " + name + " do not make whole triangles");
    // Checked before the base is added: afterwards an index too large could pass for a vertex of
    // another primitive.
    for (uint32_t index : indices) {
        if (index >= vertexCount)
            _accessors.Fail(name + " has the index " + std::to_string(index) + ", past its " +
                            std::to_string(vertexCount) + " vertices");
    }
    // Indices count from the primitive's own first vertex. With 4 vertices already in the mesh,
    // the triangle 0, 1, 2 is stored as 4, 6, 5.
    auto base = static_cast<uint32_t>(first);
    for (size_t i = 0; i < indices.size(); i += 3) {
        // Mirroring turns fronts into backs; swapping two corners turns them back.
        mesh.Indices.insert(mesh.Indices.end(),
                            {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
    }
}

}  // namespace tb::gltf
