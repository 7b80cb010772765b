/*
 * Keeps a process-wide count of living GPU resources and ties each one to its device by a weak
 * token.
 */
#include "engine/render/GpuResource.h"

#include <atomic>

#include "engine/render/GraphicsDevice.h"

namespace tb::render {

namespace {

std::atomic<std::size_t> liveResources{0};

}  // namespace

GpuResource::GpuResource() : _device(GraphicsDevice::Current().LifeToken()) { ++liveResources; }

// A copy belongs to the source's device, whichever is current now.
GpuResource::GpuResource(const GpuResource& other) : _device(other._device) { ++liveResources; }

GpuResource::~GpuResource() { --liveResources; }

std::size_t GpuResource::LiveCount() { return liveResources; }

}  // namespace tb::render
