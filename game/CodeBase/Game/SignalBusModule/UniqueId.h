#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace Pomrel::Game {

// A receiver's identity on the SignalBus: a random version-4 UUID text, made on first read. Equality,
// copies and the hash go by the stored text (so two ids that were never read are equal).
class UniqueId {
public:
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case, the same text on every read.
    const std::string& Id() const;
    explicit operator std::string() const { return Id(); }
    // "UniqueId { Id = <id> }".
    std::string ToString() const;

    bool operator==(const UniqueId& other) const { return _id == other._id; }
    std::size_t Hash() const;

private:
    static std::string Generate();

    // Filled lazily by the first read of Id.
    mutable std::string _id;
};

std::ostream& operator<<(std::ostream& out, const UniqueId& id);

}  // namespace Pomrel::Game

template <>
struct std::hash<Pomrel::Game::UniqueId> {
    std::size_t operator()(const Pomrel::Game::UniqueId& id) const { return id.Hash(); }
};
