// A level's glTF file, as any text, beside a buffer file it may name: it is read or refused with one
// content error, and every mesh read is whole: indices within its vertices, attributes one per vertex.
#include <cstring>

#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GltfModel.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using tb::fuzz::Check;

void CheckMesh(const tb::Mesh& mesh) {
    size_t vertices = mesh.Positions.size();
    Check(mesh.Normals.size() == vertices, "every vertex has a normal");
    Check(mesh.UVs.empty() || mesh.UVs.size() == vertices, "texture coordinates are all there or none");
    Check(mesh.Indices.size() % 3 == 0, "indices make whole triangles");
    for (uint32_t index : mesh.Indices) Check(index < vertices, "indices lie within the vertices");
}

// 4 positions, 4 normals, 4 texture coordinates and 6 indices, as the seeds' buffer views expect.
std::string QuadBuffer() {
    const float floats[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0,
                            0, 0, 1, 0, 1, 1, 0, 1};
    const uint16_t indices[] = {0, 3, 1, 1, 3, 2};
    std::string bytes(sizeof floats + sizeof indices, '\0');
    std::memcpy(bytes.data(), floats, sizeof floats);
    std::memcpy(bytes.data() + sizeof floats, indices, sizeof indices);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("gltf");
    static bool made = false;
    if (!made) {
        folder.Write("content/levels/quad.bin", QuadBuffer());
        folder.Write("outside.bin", QuadBuffer());
        made = true;
    }
    folder.Write("content/levels/model.gltf", data, size);
    try {
        tb::GltfModel model = tb::GltfModel::Load(folder / "content/levels/model.gltf", tb::ContentRoot(folder / "content"));
        for (const auto& node : model.Nodes()) {
            Check(node.Parent >= -1 && node.Parent < static_cast<int>(model.Nodes().size()), "parents exist");
            if (node.Mesh) CheckMesh(*node.Mesh);
            model.WorldMatrix(node);
        }
    } catch (const tb::ContentError&) {
    }
    return 0;
}
