#include "engine/platform/PersistentStorage.h"

namespace tb::platform {

// A flushed file is on the disk already.
void PersistentStorage::Sync() {}

std::optional<std::string> PersistentStorage::Failure() { return std::nullopt; }

}  // namespace tb::platform
