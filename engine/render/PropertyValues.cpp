/*
 * Stores shader property values by identifier, each entry holding one of several types. The
 * setters here write through Slot and the getters read through Find. A missing identifier or a
 * value of an unsuited type gives zero, null or an empty span instead of an error.
 */
#include "engine/render/PropertyValues.h"

#include "engine/render/Texture.h"

namespace tb::render {

void PropertyValues::SetTexture(int id, const Texture& texture) {
    Slot<WeakRef<const Texture>>(id) = &texture;
}

// The values are copied, so the caller's array need not outlive the call.
void PropertyValues::SetFloatArray(int id, std::span<const float> values) {
    Slot<std::vector<float>>(id).assign(values.begin(), values.end());
}

void PropertyValues::SetVectorArray(int id, std::span<const glm::vec4> values) {
    Slot<std::vector<glm::vec4>>(id).assign(values.begin(), values.end());
}

// A linear scan over the entries; the pointer refers to the stored value itself.
const PropertyValue* PropertyValues::Find(int id) const {
    for (const Entry& entry : _entries) {
        if (entry.Id == id) return &entry.Value;
    }
    return nullptr;
}

float PropertyValues::GetFloat(int id) const {
    const PropertyValue* value = Find(id);
    if (!value) return 0;
    if (auto* f = std::get_if<float>(value)) return *f;
    // Numbers cross over between the two scalar types: an int 3 reads as 3.0 here.
    if (auto* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return 0;
}

int PropertyValues::GetInt(int id) const {
    const PropertyValue* value = Find(id);
    if (!value) return 0;
    if (auto* i = std::get_if<int>(value)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(value)) return static_cast<int>(*f);
    return 0;
}

glm::vec4 PropertyValues::GetVector(int id) const {
    const PropertyValue* value = Find(id);
    auto* v = value ? std::get_if<glm::vec4>(value) : nullptr;
    return v ? *v : glm::vec4(0);
}

const Texture* PropertyValues::GetTexture(int id) const {
    const PropertyValue* value = Find(id);
    auto* t = value ? std::get_if<WeakRef<const Texture>>(value) : nullptr;
    return t ? t->Get() : nullptr;
}

std::span<const float> PropertyValues::GetFloatArray(int id) const {
    const PropertyValue* value = Find(id);
    auto* a = value ? std::get_if<std::vector<float>>(value) : nullptr;
    // The span views the stored vector, so it must not be kept across a later set of this
    // property.
    return a ? std::span<const float>(*a) : std::span<const float>();
}

std::span<const glm::vec4> PropertyValues::GetVectorArray(int id) const {
    const PropertyValue* value = Find(id);
    auto* a = value ? std::get_if<std::vector<glm::vec4>>(value) : nullptr;
    return a ? std::span<const glm::vec4>(*a) : std::span<const glm::vec4>();
}

}  // namespace tb::render
