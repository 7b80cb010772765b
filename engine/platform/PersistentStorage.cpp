#include "engine/platform/PersistentStorage.h"

namespace tb::platform {

// A flushed file is on the disk already.
void PersistentStorage::Sync() {}

}  // namespace tb::platform
