/*
 * Resolves injected dependencies from a table of addresses filled by the test, and throws on an
 * unknown type.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/di/IObjectResolver.h"

namespace Pomrel::Game::test {

// A resolver that hands out the instances a test gives it, by exact type.
class TestResolver final : public tb::di::IObjectResolver {
public:
    // Filed under the interface type, which is what a member asks for.
    TestResolver() { Add<tb::di::IObjectResolver>(*this); }

    // The key is T as written or deduced, so a base must be named explicitly. The instance is not
    // owned and must outlive its use; adding the same type again replaces it.
    template <class T>
    void Add(T& instance) {
        _instances[typeid(T)] = &instance;
    }

    void* Provide(std::type_index type, std::string_view typeName, std::string_view requester) override {
        auto found = _instances.find(type);
        if (found == _instances.end()) {
            throw std::runtime_error(std::string(requester) + " asks for " + std::string(typeName));
        }
        return found->second;
    }

    void InjectGameObject(tb::GameObject&) override { throw std::logic_error("not used by these tests"); }
    tb::GameObject& Instantiate(const tb::Template&, tb::Transform*) override {
        throw std::logic_error("not used by these tests");
    }

private:
    std::unordered_map<std::type_index, void*> _instances;
};

}  // namespace Pomrel::Game::test
