#pragma once

#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

namespace Pomrel::Catalogs {

// One level: its picture, a template whose root carries the PaintableManager and whose children are
// the segments (copied into the scene with injection when the level loads), and its goal icon.
struct LevelInfo {
    tb::Template Paintables;
    tb::ui::Sprite GoalIco;
};

}  // namespace Pomrel::Catalogs
