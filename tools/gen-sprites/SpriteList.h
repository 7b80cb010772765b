#pragma once

#include <string>
#include <vector>

#include "Sprite.h"

namespace gensprites {

// sprites.json: {"sprites": [{"name", "file", "border": [left, bottom, right, top]}, ...]}, one sprite a
// line, border only for sliceable sprites.
std::string SpriteListJson(const std::vector<Sprite>& sprites);

}  // namespace gensprites
