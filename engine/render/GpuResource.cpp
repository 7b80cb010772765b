#include "engine/render/GpuResource.h"

#include "engine/render/GraphicsDevice.h"

namespace tb::render {

GpuResource::GpuResource() : _device(GraphicsDevice::Current().LifeToken()) {}

}  // namespace tb::render
