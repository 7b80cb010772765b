/*
 * Turns one compute source into a list of kernels, each compiled as its own program, and runs them
 * by index. Load builds the compiled set; Unbound makes copies that share the programs but have
 * their own bindings. Callers get an index from FindKernel, bind textures and buffers to that
 * kernel, then call Dispatch, which applies the bindings at that moment.
 */
#include "engine/render/ComputeShader.h"

#include <stdexcept>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render {
namespace {

std::vector<std::string> KernelNames(const gl::ShaderSource& source) {
    std::vector<std::string> names;
    for (const auto& pragma : source.Pragmas("kernel")) {
        if (pragma.size() == 1) names.push_back(pragma[0]);
    }
    return names;
}

}  // namespace

std::shared_ptr<ComputeShader> ComputeShader::Load(const ContentRoot& root, const std::filesystem::path& directory,
                                                   std::string_view name) {
    gl::ShaderSource source = gl::ShaderSource::FromFile(root, directory / (std::string(name) + ".comp"));
    std::vector<std::string> names = KernelNames(source);
    if (names.empty()) {
        throw std::runtime_error("shader error: " + source.File().string() + " declares no #pragma kernel");
    }
    // Without compute the kernels are known by name but not compiled: users can tell, and choose
    // another way, before anything would dispatch.
    bool compiled = GraphicsDevice::Current().SupportsComputeShaders();
    std::shared_ptr<ComputeShader> shader(new ComputeShader());
    for (std::string& kernel : names) {
        std::vector<gl::GlProgram::Stage> stages{
            {GL_COMPUTE_SHADER, source.WithPreamble("#define KERNEL_" + kernel)}};
        auto program = compiled ? std::make_shared<gl::GlProgram>(stages) : nullptr;
        // The name is moved away here, so the preamble above has to be built first.
        shader->_kernels.push_back({std::move(kernel), std::move(program), {}, {}});
    }
    return shader;
}

std::shared_ptr<ComputeShader> ComputeShader::Find(std::string_view name) {
    // The device compiles each file once and keeps it; what callers bind stays with their own copy.
    return GraphicsDevice::Current().FindComputeShader(name)->Unbound();
}

// Programs are shared, so a copy compiles nothing, and indices stay the same because the order is
// kept. Textures, buffers and values set on this object are not carried over.
std::shared_ptr<ComputeShader> ComputeShader::Unbound() const {
    std::shared_ptr<ComputeShader> copy(new ComputeShader());
    for (const Kernel& kernel : _kernels) copy->_kernels.push_back({kernel.Name, kernel.Program, {}, {}});
    return copy;
}

ComputeShader::~ComputeShader() = default;

// Names are matched exactly, case included; with duplicates the first one wins.
int ComputeShader::FindKernel(std::string_view kernel) const {
    for (size_t i = 0; i < _kernels.size(); ++i) {
        if (_kernels[i].Name == kernel) return static_cast<int>(i);
    }
    throw std::invalid_argument("the compute shader has no kernel named " + std::string(kernel));
}

// The bounds check behind every call that takes a kernel index; with two kernels, 0 and 1 pass, -1
// and 2 throw.
ComputeShader::Kernel& ComputeShader::At(int kernel) {
    if (kernel < 0 || kernel >= static_cast<int>(_kernels.size())) {
        throw std::out_of_range("the compute shader has no kernel " + std::to_string(kernel));
    }
    return _kernels[kernel];
}

void ComputeShader::SetTexture(int kernel, int nameId, const Texture& texture) {
    At(kernel).Textures.SetTexture(nameId, texture);
}

void ComputeShader::SetBuffer(int kernel, int nameId, ComputeBuffer& buffer) {
    auto& buffers = At(kernel).Buffers;
    // Binding the same id again replaces the earlier buffer, so the list holds at most one entry
    // per id.
    for (auto& [id, bound] : buffers) {
        if (id != nameId) continue;
        bound = &buffer;
        return;
    }
    buffers.emplace_back(nameId, &buffer);
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    Kernel& k = At(kernel);
    // Kernels loaded without compute support have a name but no program. Finding and binding them
    // works; the error comes only here.
    if (!k.Program) {
        throw std::logic_error("kernel " + k.Name + " cannot run: " +
                               GraphicsDevice::Current().VersionName() + " has no compute shaders");
    }
    const gl::GlProgram& program = *k.Program;
    glUseProgram(program.Name());
    // Values belong to the whole shader and reach whichever kernel runs, while textures come from
    // this kernel alone.
    program.Upload(_values, &k.Textures, nullptr, GraphicsDevice::Current().Drawer().FallbackTextures());
    for (auto& [id, buffer] : k.Buffers) {
        const gl::GlProgram::StorageBlock* block = program.FindStorageBlock(id);
        // A binding the program has no block for is ignored, even if its buffer is gone; the
        // existence check below applies only to blocks the program has.
        if (!block) continue;
        if (!buffer) throw std::logic_error("a buffer bound to kernel " + k.Name + " no longer exists");
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block->Binding, buffer->NativeHandle());
    }
    glDispatchCompute(static_cast<GLuint>(groupsX), static_cast<GLuint>(groupsY),
                      static_cast<GLuint>(groupsZ));
    // Compute writes are not ordered with later commands by themselves. The first bit covers later
    // shader access to storage buffers, so one dispatch can read another's results; the second
    // covers the glBufferSubData and mapped reads that ComputeBuffer uses.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    program.UnbindTextures();
}

}  // namespace tb::render
