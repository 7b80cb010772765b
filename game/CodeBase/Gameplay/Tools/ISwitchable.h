#pragma once

namespace Pomrel::Gameplay {

// Something that can be turned on and off; what "on" means is up to the implementer.
class ISwitchable {
public:
    virtual ~ISwitchable() = default;
    virtual void Switch(bool state) = 0;
};

}  // namespace Pomrel::Gameplay
