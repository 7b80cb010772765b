#pragma once

#include <cstddef>
#include <memory>

namespace tb::render {

// Base of everything that owns GL objects. It remembers the device it was made on, so that an object
// outliving its device (an asset held past shutdown) lets its GL names go without touching a dead
// context.
class GpuResource {
public:
    // The objects alive in the process that hold GL names: a count that grows along a steady game is a
    // leak of GPU memory.
    static std::size_t LiveCount();

protected:
    GpuResource();  // binds to the current device; throws when there is none
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource&) = default;
    ~GpuResource();
    bool DeviceAlive() const { return !_device.expired(); }

private:
    std::weak_ptr<const void> _device;
};

}  // namespace tb::render
