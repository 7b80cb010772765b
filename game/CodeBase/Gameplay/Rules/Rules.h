#pragma once

#include "CodeBase/Game/Installer.h"
#include "CodeBase/Gameplay/Rules/ImagePaintedRule.h"
#include "CodeBase/Gameplay/Rules/SegmentPaintedRule.h"

namespace Pomrel::Gameplay::Rules {

// The installer holding the two completion rules. At its creation it has both injected (each then
// registers itself with the game manager); the scene scope injects and offers them too.
class Rules : public Game::Installer {
public:
    Rules() : ImagePaintedRule(*this) {}

    ::Pomrel::Gameplay::Rules::SegmentPaintedRule SegmentPaintedRule;
    ::Pomrel::Gameplay::Rules::ImagePaintedRule ImagePaintedRule;

protected:
    void DeclareMembers(Game::MemberList& members) override;
};

}  // namespace Pomrel::Gameplay::Rules
