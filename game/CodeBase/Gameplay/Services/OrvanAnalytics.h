#pragma once

#include "CodeBase/Gameplay/Services/IAnalyticsService.h"

namespace Pomrel::Gameplay::Services {

// Reports through the publisher kit of the current world, then writes the report to the debug log. A
// kit failure propagates and no line is written.
class OrvanAnalytics : public IAnalyticsService {
public:
    void GameplayStarted() override;
    void LevelStarted(int level) override;
    void LevelCompleted() override;
};

}  // namespace Pomrel::Gameplay::Services
