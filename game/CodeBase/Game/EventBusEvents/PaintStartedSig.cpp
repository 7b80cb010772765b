/*
 * Describes the signal for the event log, reading the current segment's index at the moment of the
 * call.
 */
#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"

#include "CodeBase/Gameplay/Tools/PaintableManager.h"

namespace Pomrel::Game {

tb::EventFields SignalFields(const PaintStartedSig& started) {
    if (!started.PaintableManager) return {{"PaintableManager", nullptr}};
    return {{"PaintableManager", int64_t{started.PaintableManager->CurrentPaintableID()}}};
}

}  // namespace Pomrel::Game
