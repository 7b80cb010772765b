#pragma once

#include "engine/render/PropertyValues.h"

namespace tb::render {

// Property values one renderer draws with in place of its material's, without copying the material.
class MaterialPropertyBlock : public PropertyValues {};

}  // namespace tb::render
