/*
 * Declares to the installer's member list the two completion rules that this component holds by
 * value.
 */
#include "CodeBase/Gameplay/Rules/Rules.h"

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/HUD/HudManager.h"

namespace Pomrel::Gameplay::Rules {

// The list is given its owner first, then each rule as a MonoEventListener entry; another rule
// added to the class would need its own line here.
void Rules::DeclareMembers(Game::MemberList& members) {
    members.Owner(*this);
    members.Add(Game::MonoEventListener{}, SegmentPaintedRule);
    members.Add(Game::MonoEventListener{}, ImagePaintedRule);
}

}  // namespace Pomrel::Gameplay::Rules
