#pragma once

#include <vector>

#include "Sprite.h"

namespace gensprites {

// Every sprite of the game, in the order sprites.json lists them.
std::vector<Sprite> AllSprites();

// The families, each adding its sprites to the list.
void AddPanels(std::vector<Sprite>& sprites);        // panels, buttons, bars, the backdrop square
void AddSettingIcons(std::vector<Sprite>& sprites);  // sound, music and vibration on and off, the gear
void AddGameIcons(std::vector<Sprite>& sprites);     // gallery, close, play, paint, stars, check, lock
void AddTutorialSprites(std::vector<Sprite>& sprites);  // the finger and the joystick
void AddEffects(std::vector<Sprite>& sprites);       // particle, confetti, sparkle, ball

}  // namespace gensprites
