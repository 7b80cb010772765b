#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace tb {

class ContentRoot;

// The meshes and node transforms of a glTF 2.0 file, in the engine's coordinates. The file is the text
// form (.gltf); its buffers are files beside it or embedded data: URIs, and every file it names must lie
// inside the content root. Materials, images, skins and animations are not read.
//
// glTF is right-handed (-X right) with texture coordinates from the top-left; the engine is left-handed
// (+X right) with texture coordinates from the bottom-left. Reading mirrors X (positions, normals, node
// transforms), reverses the triangles' winding so fronts stay fronts, and turns v into 1 - v.
//
// Each glTF mesh becomes one Mesh, its primitives (triangles only) one submesh each. A mesh keeps
// normals and texture coordinates (TEXCOORD_0) only where every primitive has them: without normals it
// gets computed ones, without texture coordinates its UVs stay empty.
class GltfModel {
public:
    struct Node {
        std::string Name;
        std::shared_ptr<tb::Mesh> Mesh;  // null: the node carries no mesh
        glm::mat4 LocalMatrix{1};
        int Parent = -1;  // index into Nodes(); -1 for a root
    };

    // Anything unreadable, malformed or pointing outside its data is a ContentError naming `file`.
    static GltfModel Load(const std::filesystem::path& file, const ContentRoot& root);

    const std::filesystem::path& File() const { return _file; }
    const std::vector<Node>& Nodes() const { return _nodes; }
    // The first node of that name, or null.
    const Node* FindNode(std::string_view name) const;
    // The node's transform in the model's space, through its parents.
    glm::mat4 WorldMatrix(const Node& node) const;

private:
    std::filesystem::path _file;
    std::vector<Node> _nodes;
};

}  // namespace tb
