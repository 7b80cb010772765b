#pragma once

#include <memory>

namespace tb {

// Base of everything that others may refer to without owning it. A WeakRef taken from a Trackable
// reports the object as gone once it has been destroyed. Copies are new identities.
class Trackable {
public:
    Trackable() : _life(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }

    std::weak_ptr<const void> LifeToken() const { return _life; }

private:
    std::shared_ptr<const void> _life;
};

}  // namespace tb
