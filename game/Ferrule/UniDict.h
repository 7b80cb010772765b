#pragma once

#include <vector>

#include "Ferrule/DictEntry.h"

namespace Ferrule {

// A dictionary the scene data can fill: a list of entries in authored order, where a key may occur
// more than once and the first entry with a key wins.
template <class TKey, class TValue>
class UniDict {
public:
    std::vector<DictEntry<TKey, TValue>> Dictionary;

    // The first matching entry's value, or the empty value (no object, zero) when none matches.
    TValue GetValue(const TKey& key) const {
        for (const auto& entry : Dictionary) {
            if (entry.Key == key) return entry.Value;
        }
        return TValue{};
    }

    TValue operator[](const TKey& key) const { return GetValue(key); }
};

}  // namespace Ferrule
