#pragma once

namespace Pomrel::Game {

// Marker of every listener role. Roles derive from it virtually, so an object that plays several
// roles is still one IGameListener.
class IGameListener {
public:
    virtual ~IGameListener() = default;
};

}  // namespace Pomrel::Game
