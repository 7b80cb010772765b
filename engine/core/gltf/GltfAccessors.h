#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/core/Math.h"

namespace tb::gltf {

// Reads accessors of a parsed model as they are stored (no change of coordinates), after checking that
// the accessor, its buffer view and its buffer exist and that every element lies inside its data.
// `what` names the accessor's use for messages ("POSITION of mesh 'Sky'"); problems are ContentErrors
// naming the model's file.
class GltfAccessors {
public:
    GltfAccessors(const tinygltf::Model& model, std::filesystem::path file)
        : _model(model), _file(std::move(file)) {}

    std::vector<glm::vec3> Vec3(int accessor, const std::string& what) const;
    std::vector<glm::vec2> Vec2(int accessor, const std::string& what) const;
    // Unsigned bytes, shorts or ints.
    std::vector<uint32_t> Indices(int accessor, const std::string& what) const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    struct Layout {
        const unsigned char* First;
        size_t Stride;
        size_t Count;
        int ComponentType;
    };

    Layout Locate(int index, int type, std::initializer_list<int> componentTypes,
                  const std::string& what) const;
    const tinygltf::BufferView& ViewOf(const tinygltf::Accessor& accessor, const std::string& name) const;
    template <int Components>
    std::vector<glm::vec<Components, float>> Floats(int accessor, int type, const std::string& what) const;

    const tinygltf::Model& _model;
    std::filesystem::path _file;
};

}  // namespace tb::gltf
