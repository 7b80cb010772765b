#include "engine/platform/PersistentStorage.h"

#include <emscripten.h>

namespace tb::platform {
namespace {

// The page's copy (web/PersistentStorage.js); a program without it (the tests under Node, on the host's
// files) has nothing to copy.
EM_JS(void, SyncFromPage, (), {
    if (Module['syncPersistentStorage']) Module['syncPersistentStorage']();
});

}  // namespace

void PersistentStorage::Sync() { SyncFromPage(); }

}  // namespace tb::platform
