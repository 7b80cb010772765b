/*
 * Keeps one shader storage buffer whose handle doubles as its state: nonzero while it exists, zero
 * once released. Construction and Remake share Make, which allocates from the stored count and
 * stride. Transfers in both directions pass CheckFits before any GL call.
 */
#include "engine/render/ComputeBuffer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/GraphicsDevice.h"

namespace tb::render {

ComputeBuffer::ComputeBuffer(int count, int stride) : _count(count), _stride(stride) {
    if (count <= 0 || stride <= 0) {
        throw std::invalid_argument("a compute buffer needs a positive count and stride, not " +
                                    std::to_string(count) + " x " + std::to_string(stride));
    }
    const GraphicsDevice& device = GraphicsDevice::Current();
    if (!device.SupportsComputeShaders()) {
        throw std::logic_error("no compute buffers: " + device.VersionName() + " has no compute shaders");
    }
    Make();
}

void ComputeBuffer::Remake() {
    // Without this check a device reset would bring back a buffer its owner had given up.
    if (!_handle) return;  // released, it stays so
    Make();
}

void ComputeBuffer::Make() {
    glGenBuffers(1, &_handle);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    // The cast comes before the multiplication, so with a 64-bit GLsizeiptr 65536 x 65536 does not
    // overflow int.
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(_count) * _stride, nullptr, GL_DYNAMIC_READ);
}

ComputeBuffer::~ComputeBuffer() {
    // Deleting a buffer needs a live context, so after the device is gone the handle is simply
    // dropped.
    if (DeviceAlive()) Release();
}

void ComputeBuffer::Release() {
    if (_handle) glDeleteBuffers(1, &_handle);
    // Zero makes a second Release do nothing and later transfers throw.
    _handle = 0;
}

void ComputeBuffer::CheckFits(size_t bytes) const {
    if (!_handle) throw std::logic_error("the compute buffer was released");
    // With 4 elements of 16 bytes, 64 bytes pass and 65 throw; fewer are a partial transfer from
    // the start.
    if (bytes > static_cast<size_t>(_count) * _stride) {
        throw std::out_of_range(std::to_string(bytes) + " bytes do not fit in a compute buffer of " +
                                std::to_string(static_cast<size_t>(_count) * _stride));
    }
}

void ComputeBuffer::SetBytes(const void* data, size_t bytes) {
    CheckFits(bytes);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void ComputeBuffer::GetBytes(void* data, size_t bytes) const {
    CheckFits(bytes);
    // Mapping a zero-length range is a GL error. The check above still runs first, so an empty
    // read of a released buffer throws.
    if (bytes == 0) return;
    // Mapping for reading exists on phones too, unlike glGetBufferSubData.
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (!mapped) throw std::runtime_error("the compute buffer could not be read back");
    std::memcpy(data, mapped, bytes);
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
}

}  // namespace tb::render
