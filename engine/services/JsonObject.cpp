/*
 * Keeps an nlohmann ordered_json object behind a private pointer, so the header does not pull in
 * the library. Parse turns the library's failures into JsonError and lets only objects through;
 * the setters then write members into the held value. The readers share one lookup and check the
 * type before they touch the caller's variable. Copies and nested objects are deep, so no two
 * JsonObjects share state.
 */
#include "engine/services/JsonObject.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/JsonError.h"

namespace tb::services {

// Value starts as an empty object rather than null, so a fresh JsonObject dumps as "{}".
struct JsonObject::Impl {
    nlohmann::ordered_json Value = nlohmann::ordered_json::object();

    // Null when the member is missing. The pointer leads into Value, so it is good only until
    // Value changes.
    const nlohmann::ordered_json* Find(std::string_view name) const {
        auto it = Value.find(name);
        return it == Value.end() ? nullptr : &*it;
    }
};

JsonObject::JsonObject() : _impl(std::make_unique<Impl>()) {}
// Declaring the copy operations leaves the class without a move: moving copies instead, and _impl
// is never null.
JsonObject::JsonObject(const JsonObject& other) : _impl(std::make_unique<Impl>(*other._impl)) {}
JsonObject& JsonObject::operator=(const JsonObject& other) {
    *_impl = *other._impl;
    return *this;
}
JsonObject::~JsonObject() = default;

JsonObject JsonObject::Parse(std::string_view text) {
    JsonObject object;
    try {
        object._impl->Value = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError("not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // A number no double can hold, such as 1e309.
        throw JsonError("not valid JSON (a number out of range)");
    }
    // Texts such as "5" or "[1]" are valid JSON and get as far as this check.
    if (!object._impl->Value.is_object()) throw JsonError("not a JSON object");
    return object;
}

std::string JsonObject::Dump() const { return _impl->Value.dump(); }

// As in the other setters, a name already present keeps its place and gets the new value; a new
// name goes to the end.
void JsonObject::SetBool(std::string_view name, bool value) { _impl->Value[std::string(name)] = value; }
void JsonObject::SetInteger(std::string_view name, int64_t value) { _impl->Value[std::string(name)] = value; }
void JsonObject::SetText(std::string_view name, std::string_view value) {
    _impl->Value[std::string(name)] = std::string(value);
}
void JsonObject::SetObject(std::string_view name, const JsonObject& value) {
    _impl->Value[std::string(name)] = value._impl->Value;
}

bool JsonObject::Has(std::string_view name) const { return _impl->Find(name) != nullptr; }

// A text member keeps its quotes here, so an empty text gives two quote characters, unlike a
// missing member.
std::string JsonObject::MemberText(std::string_view name) const {
    const auto* member = _impl->Find(name);
    return member ? member->dump() : std::string();
}

bool JsonObject::TryGetBool(std::string_view name, bool& value) const {
    const auto* member = _impl->Find(name);
    if (!member || !member->is_boolean()) return false;
    value = member->get<bool>();
    return true;
}

bool JsonObject::TryGetInteger(std::string_view name, int64_t& value) const {
    const auto* member = _impl->Find(name);
    if (!member) return false;
    // The parser stores non-negative whole numbers as unsigned. 9223372036854775808 is one above
    // the int64_t maximum and is refused here; a plain cast would make it negative.
    if (member->is_number_unsigned()) {
        auto unsignedValue = member->get<uint64_t>();
        if (unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        value = static_cast<int64_t>(unsignedValue);
        return true;
    }
    if (!member->is_number_integer()) return false;
    value = member->get<int64_t>();
    return true;
}

bool JsonObject::TryGetText(std::string_view name, std::string& value) const {
    const auto* member = _impl->Find(name);
    if (!member || !member->is_string()) return false;
    value = member->get<std::string>();
    return true;
}

bool JsonObject::TryGetObject(std::string_view name, JsonObject& value) const {
    const auto* member = _impl->Find(name);
    if (!member || !member->is_object()) return false;
    value._impl->Value = *member;
    return true;
}

}  // namespace tb::services
