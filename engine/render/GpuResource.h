#pragma once

#include <cstddef>
#include <memory>

namespace tb::render {

class GraphicsDevice;

// Base of everything that owns GL objects. It remembers the device it was made on, so that an object
// outliving its device (an asset held past shutdown) lets its GL names go without touching a dead
// context. Every one takes part in a device reset (a lost WebGL context restored, GraphicsDevice::Reset):
// the context's objects are gone then, and each resource makes its own again (see Remake).
class GpuResource {
public:
    // The objects alive in the process that hold GL names: a count that grows along a steady game is a
    // leak of GPU memory.
    static std::size_t LiveCount();

protected:
    GpuResource();  // binds to the current device; throws when there is none
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource&) { return *this; }
    // Virtual for the Remake below: a derived resource is deleted as itself whatever points at it.
    virtual ~GpuResource();
    bool DeviceAlive() const { return !_device.expired(); }

    // The context this object's GL names lived in is gone (they are never deleted: they belong to no
    // context now). Makes the objects again in the current context as they were made: contents the
    // object keeps on the CPU (a texture's texels, a program's sources) are uploaded again; what lived
    // only on the GPU (what was drawn into a target) starts cleared, and its owner draws it again when
    // the device tells (GraphicsDevice::AddResetListener). An object may also make its GL objects
    // lazily again, at their next use. A remake ends no other resource.
    virtual void Remake() = 0;

private:
    friend class GraphicsDevice;
    // Remakes, in the order they were made, the resources of `device` that exist when it starts: one
    // made during the walk is made in the new context already.
    static void RemakeAll(const GraphicsDevice& device);
    void Link();
    void Unlink();

    std::weak_ptr<const void> _device;
    // Every live resource, oldest first.
    GpuResource* _previous = nullptr;
    GpuResource* _next = nullptr;
};

}  // namespace tb::render
