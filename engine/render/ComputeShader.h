#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/PropertyValues.h"

namespace tb {
class ContentRoot;
}

namespace tb::render {

class ComputeBuffer;
class Texture;

namespace gl {
class GlProgram;
}

// Compute kernels from `<name>.comp`. The file lists its kernels with `#pragma kernel <Name>` lines;
// each kernel is the file compiled with `KERNEL_<Name>` defined. Textures are read through samplers,
// buffers are storage blocks of the same name. The textures, buffers and values set on a ComputeShader
// are its own and are bound when it dispatches. On a device without compute shaders
// (GraphicsDevice::SupportsComputeShaders) the kernels are there by name, but dispatching is an error.
class ComputeShader {
public:
    static std::shared_ptr<ComputeShader> Load(const ContentRoot& root, const std::filesystem::path& directory,
                                               std::string_view name);
    // The device's compiled kernels of `<name>.comp`, with bindings of the caller's own: two users of
    // one compute program never see each other's textures, buffers or values.
    static std::shared_ptr<ComputeShader> Find(std::string_view name);

    ComputeShader(const ComputeShader&) = delete;
    ComputeShader& operator=(const ComputeShader&) = delete;
    ~ComputeShader();

    // The kernel's index; an unknown name is an error.
    int FindKernel(std::string_view kernel) const;
    void SetTexture(int kernel, int nameId, const Texture& texture);
    void SetTexture(int kernel, std::string_view name, const Texture& texture) {
        SetTexture(kernel, PropertyToID(name), texture);
    }
    void SetBuffer(int kernel, int nameId, ComputeBuffer& buffer);
    void SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer) {
        SetBuffer(kernel, PropertyToID(name), buffer);
    }
    // Values shared by all kernels.
    void SetVector(int nameId, glm::vec4 value) { _values.SetVector(nameId, value); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(PropertyToID(name), value); }
    // Runs the kernel on groups x, y, z and makes its writes visible to what follows.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

private:
    struct Kernel {
        std::string Name;
        std::shared_ptr<const gl::GlProgram> Program;  // shared by the users of one file
        PropertyValues Textures;
        std::vector<std::pair<int, WeakRef<ComputeBuffer>>> Buffers;
    };

    ComputeShader() = default;
    // The same kernels, with nothing bound.
    std::shared_ptr<ComputeShader> Unbound() const;
    Kernel& At(int kernel);

    std::vector<Kernel> _kernels;
    PropertyValues _values;
};

}  // namespace tb::render
