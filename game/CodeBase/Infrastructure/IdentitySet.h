#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Pomrel::Infrastructure {

// A set of non-owned objects keyed by identity that iterates in insertion order. A removed member
// leaves no gap: later additions always go to the end. Sets here hold a handful of members, so a
// plain vector beats any hashed structure.
template <class T>
class IdentitySet {
public:
    // False when `item` is null or already a member.
    bool Add(T* item) {
        if (!item || Contains(item)) return false;
        _items.push_back(item);
        return true;
    }

    bool Remove(const T* item) { return std::erase(_items, item) > 0; }

    bool Contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    std::size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

    // Calls `fn` on every member in order. The walk goes over a copy kept in `scratch` (reused, so a
    // walk per frame does not allocate): members added meanwhile join at the next walk; members
    // removed meanwhile are skipped, since their owner may already have destroyed them.
    template <class Fn>
    void ForEach(std::vector<T*>& scratch, Fn&& fn) const {
        scratch.assign(_items.begin(), _items.end());
        for (T* item : scratch) {
            if (Contains(item)) fn(*item);
        }
    }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        std::vector<T*> snapshot;
        ForEach(snapshot, fn);
    }

private:
    std::vector<T*> _items;
};

}  // namespace Pomrel::Infrastructure
