// A level's glTF file, as any text ("#pad" inputs stand for files past the size limit), beside a buffer file
// it may name, one of gigabytes (sparse), and decoys it may try to reach: a copy outside the content folder,
// a link leading to it, a FIFO. It is read or refused with one short content error naming it (past its limit, the limit), nothing
// outside the folder is ever opened, and every mesh read is whole: indices within its vertices,
// attributes one per vertex.
#include <sys/stat.h>

#include <cstring>

#include "engine/core/ContentError.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GltfModel.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/OpenedFiles.h"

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

void MakeContent(const tb::fuzz::FuzzFolder& folder) {
    folder.Write("content/levels/quad.bin", QuadBuffer());
    folder.Write("outside.bin", QuadBuffer());
    std::filesystem::create_symlink(folder / "outside.bin", folder / "content/levels/away.bin");
    folder.Write("content/levels/big.bin", "");
    std::filesystem::resize_file(folder / "content/levels/big.bin", uint64_t{3} << 30);
    ::mkfifo((folder / "content/levels/pipe.bin").c_str(), 0644);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tb::fuzz::FuzzFolder folder("gltf");
    static bool made = (MakeContent(folder), true);
    (void)made;
    tb::fuzz::FuzzFolder::Input written = folder.WriteInput("content/levels/model.gltf", data, size);
    std::filesystem::path file = folder / "content/levels/model.gltf";
    tb::fuzz::OpenedFiles opened;
    try {
        tb::GltfModel model = tb::GltfModel::Load(file, tb::ContentRoot(folder / "content"));
        Check(written.Size <= tb::ContentLimits::Model.Bytes, "a model past its limit is never read");
        Check(!opened.Paths().empty(), "the watch sees the model opened");
        for (const auto& node : model.Nodes()) {
            Check(node.Parent >= -1 && node.Parent < static_cast<int>(model.Nodes().size()), "parents exist");
            if (node.Mesh) CheckMesh(*node.Mesh);
            model.WorldMatrix(node);
        }
    } catch (const tb::ContentError& e) {
        Check(e.File() == file, "a refusal names the model");
        Check(std::string(e.what()).find('\n') == std::string::npos && e.Problem().size() < 400,
              "a refusal is one short line");
        if (written.Size > tb::ContentLimits::Model.Bytes)
            Check(e.Problem() == "is larger than 32 MiB, the limit for a glTF model", "a model past its limit is refused for it");
    }
    opened.CheckAllInside(folder / "content");
    return 0;
}
