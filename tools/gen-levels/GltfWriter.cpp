/*
 * Turns engine meshes into a glTF JSON document and one binary buffer that it refers to. For each
 * node, the mesh is converted to glTF's conventions and its arrays are appended to the buffer,
 * while matching views and accessors are added to the document. The document and the buffer grow
 * together, so array positions in the one serve as indices for the other. Only when all the nodes
 * are in is the buffer's length known; it is then recorded and both files are saved.
 */
#include "GltfWriter.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// glTF takes these numeric codes for component types and buffer targets from OpenGL.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// 0 - x rather than -x: a mirrored 0 stays 0 and is written without a sign.
glm::vec3 Mirror(glm::vec3 v) { return {0.0f - v.x, v.y, v.z}; }

// The binary buffer and the views and accessors into it.
class Buffer {
public:
    // Returns the accessor's index, by which a primitive refers to the array. Elements are copied
    // as raw memory, so T must be tightly packed and match `componentType` and `type`. The arrays
    // added here have four-byte components, which keeps each offset a multiple of four: three
    // positions fill bytes 0 to 35 and the next array starts at 36.
    template <class T>
    int Add(Json& model, const std::vector<T>& values, int componentType, const char* type, int target) {
        size_t offset = _bytes.size();
        _bytes.resize(offset + values.size() * sizeof(T));
        std::memcpy(_bytes.data() + offset, values.data(), values.size() * sizeof(T));
        model["bufferViews"].push_back({{"buffer", 0},
                                        {"byteOffset", offset},
                                        {"byteLength", values.size() * sizeof(T)},
                                        {"target", target}});
        int view = static_cast<int>(model["bufferViews"].size()) - 1;
        model["accessors"].push_back({{"bufferView", view},
                                      {"componentType", componentType},
                                      {"count", values.size()},
                                      {"type", type}});
        return static_cast<int>(model["accessors"].size()) - 1;
    }
    const std::vector<char>& Bytes() const { return _bytes; }

private:
    std::vector<char> _bytes;
};

// The mesh must have at least one position, since the bounds start from `positions.at(0)`, which
// throws when there is none.
Json Primitive(Json& model, Buffer& buffer, const tb::Mesh& mesh) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    for (glm::vec3 p : mesh.Positions) positions.push_back(Mirror(p));
    for (glm::vec3 n : mesh.Normals) normals.push_back(Mirror(n));
    for (glm::vec2 uv : mesh.UVs) uvs.push_back({uv.x, 1 - uv.y});
    std::vector<uint32_t> indices;
    // Mirroring one axis turns triangles inside out, so the last two corners are swapped: 0, 1, 2
    // becomes 0, 2, 1. Leftover indices that make no full triangle are dropped.
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        indices.insert(indices.end(), {mesh.Indices[i], mesh.Indices[i + 2], mesh.Indices[i + 1]});

    int position = buffer.Add(model, positions, kFloat, "VEC3", kArrayBuffer);
    // glTF requires bounds on the position accessor. They are taken after mirroring, so they match
    // the stored values.
    glm::vec3 low = positions.at(0), high = positions.at(0);
    for (glm::vec3 p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    model["accessors"][position]["min"] = {low.x, low.y, low.z};
    model["accessors"][position]["max"] = {high.x, high.y, high.z};
    int normal = buffer.Add(model, normals, kFloat, "VEC3", kArrayBuffer);
    int uv = buffer.Add(model, uvs, kFloat, "VEC2", kArrayBuffer);
    int index = buffer.Add(model, indices, kUnsignedInt, "SCALAR", kElementArrayBuffer);
    return {{"attributes", {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_0", uv}}},
            {"indices", index},
            {"mode", 4}};
}

// The folder must exist already: a file that can't be opened ends in the same exception as a
// failed write.
void Save(const std::filesystem::path& file, const char* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void GltfWriter::Write(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<Node>& nodes) {
    Json model = {{"asset", {{"version", "2.0"}, {"generator", "tintball gen-levels"}}}, {"scene", 0}};
    Buffer buffer;
    Json roots = Json::array();
    for (const Node& node : nodes) {
        Json primitive = Primitive(model, buffer, node.Mesh);
        model["meshes"].push_back({{"name", node.Name}, {"primitives", {primitive}}});
        glm::vec3 t = Mirror(node.Translation);
        // Each pass adds exactly one mesh and one node, so this index is also the node's index and
        // can go into the scene's roots. Adding a node without a mesh would break that.
        int mesh = static_cast<int>(model["meshes"].size()) - 1;
        model["nodes"].push_back({{"name", node.Name}, {"mesh", mesh}, {"translation", {t.x, t.y, t.z}}});
        roots.push_back(mesh);
    }
    model["scenes"] = {{{"nodes", roots}}};
    model["buffers"] = {{{"uri", name + ".bin"}, {"byteLength", buffer.Bytes().size()}}};
    std::string text = model.dump(1) + "\n";
    Save(folder / (name + ".gltf"), text.data(), text.size());
    Save(folder / (name + ".bin"), buffer.Bytes().data(), buffer.Bytes().size());
}

}  // namespace levelgen
