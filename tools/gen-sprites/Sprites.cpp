/*
 * Gathers the sprite families into one list; the order of calls sets its order.
 */
#include "Sprites.h"

namespace gensprites {

std::vector<Sprite> AllSprites() {
    std::vector<Sprite> sprites;
    AddPanels(sprites);
    AddSettingIcons(sprites);
    AddGameIcons(sprites);
    AddTutorialSprites(sprites);
    AddEffects(sprites);
    return sprites;
}

}  // namespace gensprites
