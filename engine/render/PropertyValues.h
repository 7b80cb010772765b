#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/PropertyToID.h"

namespace tb::render {

class Texture;

// One shader property value. Textures are held weakly: a material must not keep a released texture
// alive, nor draw with one that is gone.
using PropertyValue =
    std::variant<float, int, glm::vec4, WeakRef<const Texture>, std::vector<float>, std::vector<glm::vec4>>;

// Named shader property values, keyed by PropertyToID identifiers. Setting a property that already has
// a value of the same kind reuses its storage, so steady per-frame updates allocate nothing.
class PropertyValues {
public:
    PropertyValues() = default;
    PropertyValues(const PropertyValues&) = default;
    // Counts as a change, whatever the two versions were.
    PropertyValues& operator=(const PropertyValues& other) {
        _entries = other._entries;
        _version = std::max(_version, other._version) + 1;
        return *this;
    }

    void SetFloat(int id, float value) { Slot<float>(id) = value; }
    void SetInt(int id, int value) { Slot<int>(id) = value; }
    void SetVector(int id, glm::vec4 value) { Slot<glm::vec4>(id) = value; }
    void SetColor(int id, glm::vec4 rgba) { Slot<glm::vec4>(id) = rgba; }
    void SetTexture(int id, const Texture& texture);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const glm::vec4> values);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetInt(std::string_view name, int value) { SetInt(PropertyToID(name), value); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(PropertyToID(name), value); }
    void SetColor(std::string_view name, glm::vec4 rgba) { SetColor(PropertyToID(name), rgba); }
    void SetTexture(std::string_view name, const Texture& texture) {
        SetTexture(PropertyToID(name), texture);
    }

    // Missing values read as zero (no texture, empty arrays); numbers convert between float and int.
    float GetFloat(int id) const;
    int GetInt(int id) const;
    glm::vec4 GetVector(int id) const;
    glm::vec4 GetColor(int id) const { return GetVector(id); }
    const Texture* GetTexture(int id) const;
    std::span<const float> GetFloatArray(int id) const;
    std::span<const glm::vec4> GetVectorArray(int id) const;

    bool Has(int id) const { return Find(id) != nullptr; }
    const PropertyValue* Find(int id) const;
    bool Empty() const { return _entries.empty(); }
    void Clear() {
        _entries.clear();
        ++_version;
    }
    // Goes up with every change: what caches a draw with these values compares.
    uint64_t Version() const { return _version; }

private:
    struct Entry {
        int Id;
        PropertyValue Value;
    };

    template <class T>
    T& Slot(int id);

    std::vector<Entry> _entries;
    uint64_t _version = 0;
};

template <class T>
T& PropertyValues::Slot(int id) {
    ++_version;
    for (Entry& entry : _entries) {
        if (entry.Id != id) continue;
        if (!std::holds_alternative<T>(entry.Value)) entry.Value = T{};
        return std::get<T>(entry.Value);
    }
    return std::get<T>(_entries.emplace_back(Entry{id, T{}}).Value);
}

}  // namespace tb::render
