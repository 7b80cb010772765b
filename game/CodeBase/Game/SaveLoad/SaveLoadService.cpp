/*
 * Moves the progress between one record in memory and its JSON text in the key-value store. A save
 * lets the writers fill the record and then stores it whole; a load lays the stored text over the
 * same record and then hands it to the readers. Both go through Walk, which copes with interactors
 * that come and go while others are being called. Damaged text is kept aside during the load,
 * before a save can replace it.
 */
#include "CodeBase/Game/SaveLoad/SaveLoadService.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Ferrule/DebugUtilsLogger.h"
#include "engine/core/Excerpt.h"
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
    // The writers must run before the record is turned into text. They share it, so a later writer
    // can overwrite what an earlier one set.
    Walk(_progressWriters,
         [](IProgressWriter& writer, PlayerProgressModel& progress) { writer.SaveProgress(progress); });
    Store().SetString(ProgressKey, tb::services::JsonSerializer::ToJson(_playerProgress));
}

void SaveLoadService::LoadProgress() {
    DebugUtilsLogger::Log("Load progress", DebugMessageType::GameEvent, DebugMessageLevel::Info);
    std::string text = Store().GetString(ProgressKey);
    // With nothing stored the record keeps its values and the readers still run: on a first start
    // they get the defaults, such as level 1.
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
// memory. What was not taken is said once per stored text, and that text is kept aside before the
// next save replaces it.
void SaveLoadService::OverwriteFrom(const std::string& text) {
    std::vector<tb::services::JsonMismatch> mismatches;
    try {
        mismatches = tb::services::JsonSerializer::Overwrite(text, _playerProgress);
    } catch (const tb::services::JsonError& e) {
        Report(text, {std::string("Stored progress is ") + e.what() + "; the progress in memory stays as it is."});
        return;
    }
    std::vector<std::string> notTaken;
    for (const auto& mismatch : mismatches) notTaken.push_back(NotTaken(mismatch));
    if (!notTaken.empty()) Report(text, notTaken);
    // Levels count from 1; a lower number would index the level catalogue out of range.
    if (_playerProgress.Level < 1) {
        // A stored level 0 is a readable number, so it is no mismatch: it is taken, then set to 1
        // here. This goes past Report, so the warning returns at each load until a save stores the
        // corrected level.
        Warn("Stored progress has level " + std::to_string(_playerProgress.Level) + "; playing from level 1.");
        _playerProgress.Level = 1;
    }
}

std::string SaveLoadService::NotTaken(const tb::services::JsonMismatch& mismatch) {
    // A stored text can be long; the start of the value is enough to recognise it.
    return "Stored progress member " + mismatch.Member + " holds " + tb::Excerpt(mismatch.Found, 40) + ", not " + mismatch.Wanted +
           "; it was not taken.";
}

void SaveLoadService::Report(const std::string& text, const std::vector<std::string>& problems) {
    if (text == _reportedText) return;
    // Only the latest text is remembered: A, A is reported once, A, B, A three times. It is set
    // before the copy is tried, so a failed copy is not tried again for the same text.
    _reportedText = text;
    for (const std::string& problem : problems) Warn(problem);
    try {
        std::filesystem::path aside = Store().KeepAside(ProgressKey);
        DebugUtilsLogger::Log("The stored progress text was kept as " + aside.string() + ".",
                              DebugMessageType::GameEvent, DebugMessageLevel::Info);
    } catch (const std::system_error& e) {
        Warn(std::string("The stored progress text cannot be kept aside (") + e.what() +
             "); the next save replaces it.");
    }
}

void SaveLoadService::Warn(const std::string& message) {
    DebugUtilsLogger::Log(message, DebugMessageType::GameEvent, DebugMessageLevel::Warning);
}

template <class Role>
void SaveLoadService::Add(Registry<Role>& registry, IProgressInteractor& interactor) {
    auto* role = dynamic_cast<Role*>(&interactor);
    if (!role) return;
    const auto* trackable = dynamic_cast<const tb::Trackable*>(&interactor);
    // An empty weak_ptr counts as expired too, so the flag tells an untracked interactor from a
    // destroyed one. An untracked one must be removed before it dies.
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
    // A call may add or remove entries, which would invalidate iterators into the registry itself.
    // With A, B, C listed, if A adds D and removes B, then B and C are still called and D is not.
    Registry<Role> snapshot = registry;
    for (const Entry<Role>& entry : snapshot) {
        // Checked again, because an earlier call may have destroyed this one since the pruning
        // above.
        if (!entry.Gone()) call(*entry.Interactor, _playerProgress);
    }
}

}  // namespace Pomrel::Game
