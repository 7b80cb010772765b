/*
 * Keeps every live GPU resource in one process-wide doubly linked list, oldest first: construction
 * appends and counts, destruction unhooks, and RemakeAll walks the list after a device reset.
 */
#include "engine/render/GpuResource.h"

#include "engine/render/GraphicsDevice.h"

namespace tb::render {

namespace {

std::size_t liveResources = 0;
GpuResource* gFirst = nullptr;
GpuResource* gLast = nullptr;

// Compares control blocks without locking, so even expired tokens stay distinguishable and two
// devices never match.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GpuResource::GpuResource() : _device(GraphicsDevice::Current().LifeToken()) { Link(); }

GpuResource::GpuResource(const GpuResource& other) : _device(other._device) { Link(); }

GpuResource::~GpuResource() { Unlink(); }

std::size_t GpuResource::LiveCount() { return liveResources; }

void GpuResource::Link() {
    ++liveResources;
    _previous = gLast;
    (gLast ? gLast->_next : gFirst) = this;
    gLast = this;
}

// Taking B out of A, B, C links A to C; at either end the head or tail pointer moves instead.
void GpuResource::Unlink() {
    --liveResources;
    (_previous ? _previous->_next : gFirst) = _next;
    (_next ? _next->_previous : gLast) = _previous;
}

void GpuResource::RemakeAll(const GraphicsDevice& device) {
    std::weak_ptr<const void> token = device.LifeToken();
    GpuResource* last = gLast;
    for (GpuResource* resource = gFirst; resource;) {
        GpuResource* next = resource == last ? nullptr : resource->_next;
        if (SameOwner(resource->_device, token)) resource->Remake();
        resource = next;
    }
}

}  // namespace tb::render
