#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "engine/core/Trackable.h"
#include "engine/render/GpuResource.h"

namespace tb::render {

// A GPU buffer of `count` elements of `stride` bytes that compute programs read and write. Reads and
// writes are synchronous: GetData waits for the GPU work that writes the buffer. Only devices with compute
// shaders have them; elsewhere making one is an error.
class ComputeBuffer : public Trackable, private GpuResource {
public:
    ComputeBuffer(int count, int stride);
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;
    ~ComputeBuffer();

    int Count() const { return _count; }
    int Stride() const { return _stride; }
    bool IsValid() const { return _handle != 0; }
    void Release();

    // From the start of the buffer; more data than the buffer holds is an error.
    template <class T>
    void SetData(std::span<const T> data) {
        static_assert(std::is_trivially_copyable_v<T>);
        SetBytes(data.data(), data.size_bytes());
    }
    template <class T>
    void GetData(std::span<T> data) const {
        static_assert(std::is_trivially_copyable_v<T>);
        GetBytes(data.data(), data.size_bytes());
    }

    unsigned NativeHandle() const { return _handle; }

private:
    // Made again with undefined contents, as a new buffer is.
    void Remake() override;
    void Make();
    void SetBytes(const void* data, size_t bytes);
    void GetBytes(void* data, size_t bytes) const;
    void CheckFits(size_t bytes) const;

    int _count;
    int _stride;
    unsigned _handle = 0;
};

}  // namespace tb::render
