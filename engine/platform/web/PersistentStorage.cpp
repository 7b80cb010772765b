#include "engine/platform/PersistentStorage.h"

#include <emscripten.h>

namespace tb::platform {
namespace {

// The page's copy (web/PersistentStorage.js); a program without it (the tests under Node, on the host's
// files) has nothing to copy.
EM_JS(void, SyncFromPage, (), {
    if (Module['syncPersistentStorage']) Module['syncPersistentStorage']();
});

// The page's note of the failure: its size in UTF-8 with the terminating zero (0: none), and the copy.
EM_JS(int, FailureSize, (), {
    var failure = Module['persistentStorageFailure'];
    return failure ? lengthBytesUTF8(failure) + 1 : 0;
});

EM_JS(void, CopyFailure, (char* out, int size), { stringToUTF8(Module['persistentStorageFailure'], out, size); });

}  // namespace

void PersistentStorage::Sync() { SyncFromPage(); }

std::optional<std::string> PersistentStorage::Failure() {
    int size = FailureSize();
    if (size == 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    CopyFailure(text.data(), size);
    text.resize(static_cast<size_t>(size - 1));
    return text;
}

}  // namespace tb::platform
