#pragma once

#include <memory>

namespace tb::render {

// Base of everything that owns GL objects. It remembers the device it was made on, so that an object
// outliving its device (an asset held past shutdown) lets its GL names go without touching a dead
// context.
class GpuResource {
protected:
    GpuResource();  // binds to the current device; throws when there is none
    bool DeviceAlive() const { return !_device.expired(); }

private:
    std::weak_ptr<const void> _device;
};

}  // namespace tb::render
