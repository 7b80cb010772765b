/*
 * Turns the text of a glTF file into a flat list of nodes with parent indices and shared meshes.
 * Load runs the stages in order: Parse reads the text through the content root and lets tinygltf
 * build its model, ReadNodes converts the meshes and then the node matrices, and LinkChildren
 * fills in the parents last. Indices from the file are checked before they are used or stored, so
 * WorldMatrix can walk the finished nodes without checks of its own.
 */
#include "engine/core/GltfModel.h"

#include <exception>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Excerpt.h"
#include "engine/core/gltf/GltfAccessors.h"
#include "engine/core/gltf/GltfFiles.h"
#include "engine/core/gltf/GltfMeshReader.h"

namespace tb {
namespace {

using gltf::GltfAccessors;

// Images are neither used nor decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // tinygltf takes false as a failed image, which would fail the load.
    return true;
}

// tinygltf's messages come in lines, and may quote the file's own text (a whole data: URI); a content
// error is one short line.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Inner line breaks become spaces first, because Excerpt would write them as \x0a.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return Excerpt(text, 200);
}

tinygltf::Model Parse(const std::filesystem::path& file, const ContentRoot& root) {
    std::string text = root.Read(file, ContentLimits::Model);
    tinygltf::TinyGLTF loader;
    gltf::GltfFiles files(root);
    files.InstallOn(loader);
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    bool read = false;
    try {
        read = loader.LoadASCIIFromString(&model, &error, &warning, text.data(),
                                          static_cast<unsigned>(text.size()), file.parent_path().string());
    } catch (const std::exception& e) {
        error = e.what();
    }
    // A refused file is reported ahead of the parser's own error, and even when the parser
    // succeeded, since this message names the file that was refused.
    if (const auto& refusal = files.Refusal())
        throw ContentError(file, "refers to " + Excerpt(refusal->File().string(), 160) + ", which " + refusal->Problem());
    if (!read) throw ContentError(file, "is not a valid glTF file: " + OneLine(error));
    return model;
}

// The flip is its own inverse, so mirrored matrices still multiply as the originals do: Mirror(a)
// * Mirror(b) equals Mirror(a * b). A translation of (2, 3, 4) becomes (-2, 3, 4).
glm::mat4 Mirror(const glm::mat4& m) {
    const glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    return flip * m * flip;
}

template <class Vec>
Vec Take(const std::vector<double>& values, Vec fallback, const GltfAccessors& fail,
         const std::string& what) {
    if (values.empty()) return fallback;
    if (values.size() != static_cast<size_t>(Vec::length()))
        fail.Fail(what + " has the wrong number of values");
    Vec v;
    for (int i = 0; i < Vec::length(); ++i) v[i] = static_cast<float>(values[i]);
    return v;
}

glm::mat4 LocalMatrix(const tinygltf::Node& node, const GltfAccessors& fail, const std::string& name) {
    if (!node.matrix.empty()) {
        if (node.matrix.size() != 16) fail.Fail("the matrix of " + name + " has the wrong number of values");
        float values[16];
        for (int i = 0; i < 16; ++i) values[i] = static_cast<float>(node.matrix[i]);
        return Mirror(glm::make_mat4(values));  // both column-major
    }
    glm::vec3 t = Take(node.translation, glm::vec3(0), fail, "the translation of " + name);
    glm::vec4 r = Take(node.rotation, glm::vec4(0, 0, 0, 1), fail, "the rotation of " + name);
    glm::vec3 s = Take(node.scale, glm::vec3(1), fail, "the scale of " + name);
    // glTF stores x, y, z, w, while this constructor takes w first.
    glm::quat rotation(r.w, r.x, r.y, r.z);
    return Mirror(glm::translate(glm::mat4(1), t) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), s));
}

void LinkChildren(const tinygltf::Model& model, std::vector<GltfModel::Node>& nodes,
                  const GltfAccessors& fail) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        for (int child : model.nodes[i].children) {
            std::string name = "node " + std::to_string(i);
            if (child < 0 || static_cast<size_t>(child) >= nodes.size())
                fail.Fail(name + " has the child " + std::to_string(child) + ", which does not exist");
            // Parent holds a single index, so a second claim on a node is an error, even from the
            // same parent listing it twice.
            if (nodes[child].Parent != -1) fail.Fail("node " + std::to_string(child) + " has two parents");
            nodes[child].Parent = static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        size_t steps = 0;
        for (int at = nodes[i].Parent; at != -1; at = nodes[at].Parent) {
            // A chain without a cycle takes fewer steps than there are nodes, so going past that
            // count proves a loop, on which WorldMatrix would never end.
            if (++steps > nodes.size()) fail.Fail("node " + std::to_string(i) + " is its own ancestor");
        }
    }
}

std::vector<GltfModel::Node> ReadNodes(const tinygltf::Model& model, const GltfAccessors& accessors) {
    gltf::GltfMeshReader reader(accessors);
    std::vector<std::shared_ptr<Mesh>> meshes;
    // Converted once, in file order, so a node's mesh index fits this list and nodes naming the
    // same mesh share one object.
    for (const tinygltf::Mesh& mesh : model.meshes) meshes.push_back(reader.Read(mesh));
    std::vector<GltfModel::Node> nodes(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& source = model.nodes[i];
        std::string name = "node " + std::to_string(i) + " '" + Excerpt(source.name) + "'";
        // The size is cast to int because tinygltf uses -1 for no mesh; compared unsigned, -1
        // would look like a huge index and be refused.
        if (source.mesh >= static_cast<int>(meshes.size()))
            accessors.Fail(name + " refers to mesh " + std::to_string(source.mesh) +
                           ", which does not exist");
        nodes[i].Name = source.name;
        if (source.mesh >= 0) nodes[i].Mesh = meshes[source.mesh];
        nodes[i].LocalMatrix = LocalMatrix(source, accessors, name);
    }
    LinkChildren(model, nodes, accessors);
    return nodes;
}

}  // namespace

GltfModel GltfModel::Load(const std::filesystem::path& file, const ContentRoot& root) {
    tinygltf::Model model = Parse(file, root);
    GltfModel result;
    result._file = file;
    result._nodes = ReadNodes(model, GltfAccessors(model, file));
    return result;
}

const GltfModel::Node* GltfModel::FindNode(std::string_view name) const {
    for (const Node& node : _nodes) {
        if (node.Name == name) return &node;
    }
    return nullptr;
}

// The node must come from this model, since its Parent indexes _nodes. Each parent is multiplied
// on the left: a node C under B under root A gives A * B * C.
glm::mat4 GltfModel::WorldMatrix(const Node& node) const {
    glm::mat4 world = node.LocalMatrix;
    for (int at = node.Parent; at != -1; at = _nodes[at].Parent) world = _nodes[at].LocalMatrix * world;
    return world;
}

}  // namespace tb
