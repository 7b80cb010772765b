#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tb::test {

// A small valid glTF model that a test may break before writing it: the node "Quad" with a unit
// square facing up (+Y) in glTF's own coordinates, two triangles, normals, texture coordinates and
// 16-bit indices, in one buffer file beside the model.
struct GltfFixture {
    // Buffer layout: positions, normals, texture coordinates, indices.
    static constexpr size_t kPositions = 0, kNormals = 48, kUVs = 96, kIndices = 128, kSize = 140;

    nlohmann::json Model;
    std::vector<uint8_t> Bin;

    static GltfFixture Quad() {
        GltfFixture f;
        const float positions[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
        const float normals[] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
        const uint16_t indices[] = {0, 3, 1, 1, 3, 2};  // counter-clockwise seen from above, glTF's front
        f.Bin.resize(kSize);
        std::memcpy(&f.Bin[kPositions], positions, sizeof positions);
        std::memcpy(&f.Bin[kNormals], normals, sizeof normals);
        std::memcpy(&f.Bin[kUVs], uvs, sizeof uvs);
        std::memcpy(&f.Bin[kIndices], indices, sizeof indices);
        f.Model = {
            {"asset", {{"version", "2.0"}}},
            {"nodes", {{{"name", "Quad"}, {"mesh", 0}}}},
            {"meshes",
             {{{"name", "QuadMesh"},
               {"primitives",
                {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}}}}}}},
            {"buffers", {{{"uri", "quad.bin"}, {"byteLength", kSize}}}},
            {"bufferViews", {View(kPositions, 48), View(kNormals, 48), View(kUVs, 32), View(kIndices, 12)}},
            {"accessors",
             {Accessor(0, 5126, 4, "VEC3"), Accessor(1, 5126, 4, "VEC3"), Accessor(2, 5126, 4, "VEC2"),
              Accessor(3, 5123, 6, "SCALAR")}},
        };
        return f;
    }

    // Writes the model as `file` and its buffer under the name the model gives it, beside it.
    void Write(const std::filesystem::path& file) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << Model.dump();
        std::ofstream bin(file.parent_path() / Model["buffers"][0]["uri"].get<std::string>(),
                          std::ios::binary);
        bin.write(reinterpret_cast<const char*>(Bin.data()), static_cast<std::streamsize>(Bin.size()));
    }

    static nlohmann::json View(size_t offset, size_t length) {
        return {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
    }
    static nlohmann::json Accessor(int view, int componentType, int count, const char* type) {
        return {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
    }
};

}  // namespace tb::test
