#pragma once

#include <functional>
#include <string>

namespace tb {

class GameObject;

// A recipe for an object tree. Instantiating it builds the tree (nothing runs yet), lets the caller inject
// it, then brings it to life: Awake and OnEnable as for any new object.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& Name() const { return _name; }
    bool Empty() const { return !_build; }
    void Build(GameObject& root) const { _build(root); }

private:
    std::string _name;
    Builder _build;
};

}  // namespace tb
