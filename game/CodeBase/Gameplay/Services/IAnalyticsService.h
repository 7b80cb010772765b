#pragma once

namespace Pomrel::Gameplay::Services {

// The three gameplay moments the game reports to the publisher's services.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void GameplayStarted() = 0;
    // `level` counted from 1.
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted() = 0;
};

}  // namespace Pomrel::Gameplay::Services
