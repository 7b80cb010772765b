/*
 * Sends each gameplay report to the publisher kit first and to the debug log second.
 */
#include "CodeBase/Gameplay/Services/OrvanAnalytics.h"

#include <string>

#include "Ferrule/DebugUtilsLogger.h"
#include "engine/core/World.h"
#include "engine/services/PublisherKit.h"

namespace Pomrel::Gameplay::Services {
namespace {

// Looked up for each report and never stored, so the analytics object holds no state and can be
// created before there is a current world.
tb::services::PublisherKit& Kit() { return tb::World::Current().GetSubsystem<tb::services::PublisherKit>(); }

void LogReport(const std::string& message) {
    Ferrule::DebugUtilsLogger::Log(message, Ferrule::DebugMessageType::Analytics,
                                   Ferrule::DebugMessageLevel::Info);
}

}  // namespace

void OrvanAnalytics::GameplayStarted() {
    Kit().GameplayStarted();
    LogReport("GameplayStarted");
}

// For level 3 the log line reads "Level 3 started".
void OrvanAnalytics::LevelStarted(int level) {
    Kit().LevelStarted(level);
    LogReport("Level " + std::to_string(level) + " started");
}

void OrvanAnalytics::LevelCompleted() {
    Kit().LevelCompleted();
    LogReport("Level completed");
}

}  // namespace Pomrel::Gameplay::Services
