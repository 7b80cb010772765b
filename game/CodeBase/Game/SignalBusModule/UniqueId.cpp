#include "CodeBase/Game/SignalBusModule/UniqueId.h"

#include <array>
#include <cstdint>
#include <random>
#include <typeinfo>

namespace Pomrel::Game {
namespace {

// Ids come from their own generator, not the game's shared one: taking numbers from the shared
// generator would shift every seeded run whenever a receiver is made.
std::mt19937_64& IdGenerator() {
    static std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    return generator;
}

}  // namespace

const std::string& UniqueId::Id() const {
    if (_id.empty()) _id = Generate();
    return _id;
}

std::string UniqueId::ToString() const { return "UniqueId { Id = " + Id() + " }"; }

std::size_t UniqueId::Hash() const {
    std::size_t type = typeid(UniqueId).hash_code();
    return type ^ (std::hash<std::string>{}(_id) + 0x9e3779b97f4a7c15ULL + (type << 6) + (type >> 2));
}

std::string UniqueId::Generate() {
    std::array<uint8_t, 16> bytes{};
    uint64_t high = IdGenerator()();
    uint64_t low = IdGenerator()();
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<uint8_t>(high >> (8 * i));
        bytes[8 + i] = static_cast<uint8_t>(low >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx: RFC 4122
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const UniqueId& id) { return out << id.ToString(); }

}  // namespace Pomrel::Game
