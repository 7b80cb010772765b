/*
 * Turns accessor indices into plain vectors of floats or 32-bit indices. Vec3, Vec2 and Indices
 * all go through Locate, which checks the accessor against what the caller wants, has ViewOf check
 * the view and buffer behind it, and returns a pointer, a stride and a count. The copy loops do no
 * checks of their own, so another reader must take its layout from Locate too. The first problem
 * found throws through Fail.
 */
#include "engine/core/gltf/GltfAccessors.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ContentError.h"

namespace tb::gltf {
namespace {

// Right only for the component types that callers let through in Locate: a signed short, for
// instance, would count as 4 bytes. Whoever allows another type there must add its size here.
size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        default:
            return 4;  // unsigned int and float, the only others let through
    }
}

size_t ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        default:
            return 1;  // scalar, the only other one asked for
    }
}

std::string TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return "SCALAR";
        case TINYGLTF_TYPE_VEC2:
            return "VEC2";
        case TINYGLTF_TYPE_VEC3:
            return "VEC3";
        case TINYGLTF_TYPE_VEC4:
            return "VEC4";
        default:
            return "type " + std::to_string(type);
    }
}

// Whether `count` elements of `element` bytes, `stride` apart from `offset`, fit in `length` bytes;
// written so that no product or sum can overflow.
bool Fits(size_t offset, size_t stride, size_t count, size_t element, size_t length) {
    // Leaving here also keeps count - 1 below from wrapping around to a huge number.
    if (count == 0) return offset <= length;
    // The order matters: length - offset is computed only once offset is known not to exceed
    // length.
    if (offset > length || element > length - offset) return false;
    // With offset 4, stride 16, element 12 and length 48, (48 - 4 - 12) / 16 = 2 strides fit, so 3
    // elements pass and the last ends at byte 48; 4 would fail. The stride must not be 0.
    return (count - 1) <= (length - offset - element) / stride;
}

}  // namespace

void GltfAccessors::Fail(const std::string& problem) const { throw ContentError(_file, problem); }

const tinygltf::BufferView& GltfAccessors::ViewOf(const tinygltf::Accessor& accessor,
                                                  const std::string& name) const {
    int index = accessor.bufferView;
    if (index < 0) Fail(name + " has no buffer view");
    if (static_cast<size_t>(index) >= _model.bufferViews.size())
        Fail(name + " refers to buffer view " + std::to_string(index) + ", which does not exist");
    const tinygltf::BufferView& view = _model.bufferViews[index];
    std::string viewName = "buffer view " + std::to_string(index);
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= _model.buffers.size())
        Fail(viewName + " refers to buffer " + std::to_string(view.buffer) + ", which does not exist");
    // The view is checked as byteLength elements of one byte, which lets Locate measure the
    // accessor against the view alone.
    if (!Fits(view.byteOffset, 1, view.byteLength, 1, _model.buffers[view.buffer].data.size()))
        Fail(viewName + " reaches past the end of buffer " + std::to_string(view.buffer));
    return view;
}

GltfAccessors::Layout GltfAccessors::Locate(int index, int type, std::initializer_list<int> componentTypes,
                                            const std::string& what) const {
    std::string name = "accessor " + std::to_string(index) + " (" + what + ")";
    if (index < 0 || static_cast<size_t>(index) >= _model.accessors.size()) Fail(name + " does not exist");
    const tinygltf::Accessor& accessor = _model.accessors[index];
    if (accessor.sparse.isSparse) Fail(name + " is sparse, which is not supported");
    if (accessor.type != type)
        Fail(name + " holds " + TypeName(accessor.type) + " values, not " + TypeName(type));
    if (std::ranges::find(componentTypes, accessor.componentType) == componentTypes.end())
        Fail(name + " has the unsupported component type " + std::to_string(accessor.componentType));
    const tinygltf::BufferView& view = ViewOf(accessor, name);
    size_t element = ComponentSize(accessor.componentType) * ComponentCount(type);
    // A byteStride of 0 means tightly packed: VEC3 floats then lie 12 bytes apart.
    size_t stride = view.byteStride ? view.byteStride : element;
    // Past this check the stride is at least one element long, hence never 0, as the division in
    // Fits needs.
    if (stride < element) Fail(name + " has elements longer than the stride of its buffer view");
    if (!Fits(accessor.byteOffset, stride, accessor.count, element, view.byteLength))
        Fail(name + " reaches past the end of its buffer view");
    // Both offsets add up: a view at 100 with an accessor at 12 starts at byte 112. The pointer
    // goes into the model's own buffer, so a Layout is good only while that data stays in place.
    const unsigned char* first =
        _model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
    return {first, stride, accessor.count, accessor.componentType};
}

// Components must agree with type: Locate checks the range by type, while the loop copies by
// Components.
template <int Components>
std::vector<glm::vec<Components, float>> GltfAccessors::Floats(int accessor, int type,
                                                               const std::string& what) const {
    Layout layout = Locate(accessor, type, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what);
    std::vector<glm::vec<Components, float>> values(layout.Count);
    for (size_t i = 0; i < layout.Count; ++i) {
        // Copied bytewise because the data need not be aligned for float, and one element at a
        // time because the stride may leave gaps.
        std::memcpy(&values[i], layout.First + i * layout.Stride, sizeof(float) * Components);
    }
    return values;
}

std::vector<glm::vec3> GltfAccessors::Vec3(int accessor, const std::string& what) const {
    return Floats<3>(accessor, TINYGLTF_TYPE_VEC3, what);
}

std::vector<glm::vec2> GltfAccessors::Vec2(int accessor, const std::string& what) const {
    return Floats<2>(accessor, TINYGLTF_TYPE_VEC2, what);
}

std::vector<uint32_t> GltfAccessors::Indices(int accessor, const std::string& what) const {
    Layout layout = Locate(accessor, TINYGLTF_TYPE_SCALAR,
                           {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                           what);
    // The size alone tells the three types apart, since Locate has refused the others; the smaller
    // ones are widened to 32 bits.
    size_t size = ComponentSize(layout.ComponentType);
    std::vector<uint32_t> values(layout.Count);
    for (size_t i = 0; i < layout.Count; ++i) {
        const unsigned char* at = layout.First + i * layout.Stride;
        if (size == 1) {
            values[i] = *at;
        } else if (size == 2) {
            uint16_t value;
            std::memcpy(&value, at, 2);
            values[i] = value;
        } else {
            std::memcpy(&values[i], at, 4);
        }
    }
    return values;
}

}  // namespace tb::gltf
