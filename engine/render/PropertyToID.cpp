/*
 * Interns shader property names in one table shared by the whole program, where an identifier is
 * the index of its name in a list that only grows.
 */
#include "engine/render/PropertyToID.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace tb::render {
namespace {

struct Registry {
    std::unordered_map<std::string, int> Ids;
    std::vector<std::string> Names;
};

Registry& GetRegistry() {
    // Built on first use, so static initializers elsewhere can already ask for identifiers.
    static Registry registry;
    return registry;
}

}  // namespace

int PropertyToID(std::string_view name) {
    Registry& registry = GetRegistry();
    std::string key(name);
    if (auto it = registry.Ids.find(key); it != registry.Ids.end()) return it->second;
    // Taken before the push, so the first name gets 0 and the next 1.
    int id = static_cast<int>(registry.Names.size());
    registry.Names.push_back(key);
    registry.Ids.emplace(std::move(key), id);
    return id;
}

const std::string& PropertyName(int id) {
    const Registry& registry = GetRegistry();
    if (id < 0 || id >= static_cast<int>(registry.Names.size())) {
        throw std::out_of_range("no shader property has the identifier " + std::to_string(id));
    }
    return registry.Names[id];
}

}  // namespace tb::render
