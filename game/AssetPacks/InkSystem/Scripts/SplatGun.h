#pragma once

#include "engine/core/Component.h"

// Marks the object of a paint-shooting gun; it has no behaviour of its own.
class SplatGun : public tb::Component {};
