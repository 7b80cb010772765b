#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"

namespace levelgen {

// Writes meshes as a glTF 2.0 model: <name>.gltf and its buffer <name>.bin beside it. Meshes and
// translations are given in the engine's coordinates and written in glTF's (X mirrored, winding
// reversed, v flipped), so that reading the file gives them back.
class GltfWriter {
public:
    struct Node {
        std::string Name;
        tb::Mesh Mesh;
        glm::vec3 Translation{0};
    };

    static void Write(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<Node>& nodes);
};

}  // namespace levelgen
