#pragma once

namespace Ferrule {

// One key-value pair of a UniDict, as authored in the scene data.
template <class TKey, class TValue>
struct DictEntry {
    TKey Key{};
    TValue Value{};
};

}  // namespace Ferrule
