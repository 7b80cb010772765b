/*
 * Builds the scopes of all given trees, then registers the roots in one call with the first root's
 * scene.
 */
#include "engine/di/StartScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/LifetimeScope.h"

namespace tb::di {

void StartScene(const std::vector<GameObject*>& pendingRoots) {
    if (pendingRoots.empty()) return;
    for (GameObject* root : pendingRoots) {
        // A scope already built as another's parent returns at once, so children may be visited
        // first.
        for (LifetimeScope* scope : root->GetComponentsInChildren<LifetimeScope>(true)) scope->Build();
    }
    pendingRoots.front()->GetScene().Register(pendingRoots);
}

}  // namespace tb::di
