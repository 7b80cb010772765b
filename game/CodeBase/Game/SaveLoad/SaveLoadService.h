#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "CodeBase/Game/SaveLoad/IProgressWriter.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "engine/services/JsonMismatch.h"

namespace Pomrel::Game {

// Holds the player's progress in memory and keeps it under "Progress" in the engine's key-value store
// of the current world. Readers and writers are called in registration order; a walk goes over the
// lists as they were when it began, so an interactor added during a walk is first called by the next.
// The service does not own its interactors; one that is a scene object and has been destroyed without
// removing itself is skipped and forgotten. A stored record that cannot be taken whole is reported with
// a warning per member not taken, and its text is kept beside the store before a save replaces it.
class SaveLoadService : public ISaveLoadService {
public:
    static constexpr std::string_view ProgressKey = "Progress";

    PlayerProgressModel& PlayerProgress() override { return _playerProgress; }
    void SaveProgress() override;
    void LoadProgress() override;
    void AddInteractor(IProgressInteractor& progressInteractor) override;
    void RemoveInteractor(IProgressInteractor& progressInteractor) override;
    void ClearInteractors() override;

private:
    template <class Role>
    struct Entry {
        Role* Interactor;
        std::weak_ptr<const void> Life;
        bool Tracked;

        bool Gone() const { return Tracked && Life.expired(); }
    };
    template <class Role>
    using Registry = std::vector<Entry<Role>>;

    template <class Role>
    static void Add(Registry<Role>& registry, IProgressInteractor& interactor);
    template <class Role>
    static void RemoveFirst(Registry<Role>& registry, IProgressInteractor& interactor);
    template <class Role, class Call>
    void Walk(Registry<Role>& registry, Call call);
    void OverwriteFrom(const std::string& text);
    static std::string NotTaken(const tb::services::JsonMismatch& mismatch);
    // Warns of each problem and keeps the stored text aside, once per text rather than at every load.
    void Report(const std::string& text, const std::vector<std::string>& problems);
    static void Warn(const std::string& message);

    Registry<IProgressReader> _progressReaders;
    Registry<IProgressWriter> _progressWriters;
    PlayerProgressModel _playerProgress;
    // The last stored text found damaged.
    std::string _reportedText;
};

}  // namespace Pomrel::Game
