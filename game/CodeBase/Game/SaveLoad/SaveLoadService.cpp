#include "CodeBase/Game/SaveLoad/SaveLoadService.h"

#include <algorithm>

#include "Ferrule/DebugUtilsLogger.h"
#include "engine/core/Trackable.h"
#include "engine/core/World.h"
#include "engine/services/JsonError.h"
#include "engine/services/JsonSerializer.h"
#include "engine/services/KeyValueStore.h"

namespace Pomrel::Game {
namespace {

using Ferrule::DebugMessageLevel;
using Ferrule::DebugMessageType;
using Ferrule::DebugUtilsLogger;

tb::services::KeyValueStore& Store() {
    return tb::World::Current().GetSubsystem<tb::services::KeyValueStore>();
}

}  // namespace

void SaveLoadService::SaveProgress() {
    DebugUtilsLogger::Log("Save progress", DebugMessageType::Analytics, DebugMessageLevel::Info);
    Walk(_progressWriters,
         [](IProgressWriter& writer, PlayerProgressModel& progress) { writer.SaveProgress(progress); });
    Store().SetString(ProgressKey, tb::services::JsonSerializer::ToJson(_playerProgress));
}

void SaveLoadService::LoadProgress() {
    DebugUtilsLogger::Log("Load progress", DebugMessageType::GameEvent, DebugMessageLevel::Info);
    std::string text = Store().GetString(ProgressKey);
    if (!text.empty()) OverwriteFrom(text);
    Walk(_progressReaders,
         [](IProgressReader& reader, PlayerProgressModel& progress) { reader.LoadProgress(progress); });
}

void SaveLoadService::AddInteractor(IProgressInteractor& progressInteractor) {
    Add(_progressReaders, progressInteractor);
    Add(_progressWriters, progressInteractor);
}

void SaveLoadService::RemoveInteractor(IProgressInteractor& progressInteractor) {
    RemoveFirst(_progressReaders, progressInteractor);
    RemoveFirst(_progressWriters, progressInteractor);
}

void SaveLoadService::ClearInteractors() {
    _progressReaders.clear();
    _progressWriters.clear();
}

// A damaged record must not stop the game: what can be read is taken, the rest stays as it is in
// memory, and the stored text is left alone until the next save replaces it.
void SaveLoadService::OverwriteFrom(const std::string& text) {
    try {
        tb::services::JsonSerializer::Overwrite(text, _playerProgress);
    } catch (const tb::services::JsonError& e) {
        DebugUtilsLogger::Log(std::string("Stored progress is ") + e.what() +
                                  "; the progress in memory stays as it is until the next save.",
                              DebugMessageType::GameEvent, DebugMessageLevel::Error);
        return;
    }
    // Levels count from 1; a lower number would index the level catalogue out of range.
    if (_playerProgress.Level < 1) {
        DebugUtilsLogger::Log(
            "Stored progress has level " + std::to_string(_playerProgress.Level) + "; playing from level 1.",
            DebugMessageType::GameEvent, DebugMessageLevel::Warning);
        _playerProgress.Level = 1;
    }
}

template <class Role>
void SaveLoadService::Add(Registry<Role>& registry, IProgressInteractor& interactor) {
    auto* role = dynamic_cast<Role*>(&interactor);
    if (!role) return;
    const auto* trackable = dynamic_cast<const tb::Trackable*>(&interactor);
    registry.push_back(
        {role, trackable ? trackable->LifeToken() : std::weak_ptr<const void>(), trackable != nullptr});
}

template <class Role>
void SaveLoadService::RemoveFirst(Registry<Role>& registry, IProgressInteractor& interactor) {
    auto* role = dynamic_cast<Role*>(&interactor);
    auto it = std::find_if(registry.begin(), registry.end(),
                           [&](const Entry<Role>& e) { return e.Interactor == role; });
    if (role && it != registry.end()) registry.erase(it);
}

template <class Role, class Call>
void SaveLoadService::Walk(Registry<Role>& registry, Call call) {
    std::erase_if(registry, [](const Entry<Role>& e) { return e.Gone(); });
    Registry<Role> snapshot = registry;
    for (const Entry<Role>& entry : snapshot) {
        if (!entry.Gone()) call(*entry.Interactor, _playerProgress);
    }
}

}  // namespace Pomrel::Game
