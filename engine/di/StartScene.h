#pragma once

#include <vector>

namespace tb {
class GameObject;
}

namespace tb::di {

// Starts a scene that has been built (CreatePending) but not registered: builds every LifetimeScope found
// in the trees, each after its parent scope, so that every registered component and listed object has had
// its Construct before anything wakes; then registers the roots with their scene (Awake, OnEnable).
// A failing build propagates and leaves the roots unregistered.
void StartScene(const std::vector<GameObject*>& pendingRoots);

}  // namespace tb::di
