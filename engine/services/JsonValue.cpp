/*
 * Gives read-only access to a parsed JSON document through small handles. Parse builds the
 * document once; each handle holds a shared pointer to it and the address of one value inside, so
 * stepping into members or elements copies no JSON. Kind mismatches are soft while navigating and
 * become a JsonError only when a number or text is finally asked for.
 */
#include "engine/services/JsonValue.h"

#include <nlohmann/json.hpp>

#include "engine/services/JsonError.h"

namespace tb::services {

// At points into Document or at the static null in Member. Holding Document keeps the whole tree
// alive, even when the root handle is gone.
struct JsonValue::Impl {
    std::shared_ptr<const nlohmann::json> Document;
    const nlohmann::json* At;

    JsonValue Child(const nlohmann::json& value) const {
        return JsonValue(std::make_shared<const Impl>(Impl{Document, &value}));
    }
};

JsonValue JsonValue::Parse(std::string_view text) {
    std::shared_ptr<const nlohmann::json> document;
    try {
        document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError("not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // A number no double can hold, such as 1e309.
        throw JsonError("not valid JSON (a number out of range)");
    }
    return JsonValue(std::make_shared<const Impl>(Impl{document, document.get()}));
}

bool JsonValue::IsNull() const { return _impl->At->is_null(); }
bool JsonValue::IsObject() const { return _impl->At->is_object(); }
bool JsonValue::IsArray() const { return _impl->At->is_array(); }
bool JsonValue::IsNumber() const { return _impl->At->is_number(); }
bool JsonValue::IsString() const { return _impl->At->is_string(); }

JsonValue JsonValue::Member(std::string_view name) const {
    // Static because handles keep its address. Since a missing member is a null handle, lookups
    // can be chained: Member("a").Member("b") on an empty object ends in null without throwing.
    static const nlohmann::json missing;
    if (!IsObject()) return _impl->Child(missing);
    auto found = _impl->At->find(name);
    return _impl->Child(found == _impl->At->end() ? missing : *found);
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    if (!IsArray()) return elements;
    for (const nlohmann::json& element : *_impl->At) elements.push_back(_impl->Child(element));
    return elements;
}

// Whole numbers are converted too; beyond 2^53 a double may round them, so 9007199254740993 reads
// as 9007199254740992.
double JsonValue::AsNumber() const {
    if (!IsNumber()) throw JsonError("not a number");
    return _impl->At->get<double>();
}

std::string JsonValue::AsString() const {
    if (!IsString()) throw JsonError("not a text");
    return _impl->At->get<std::string>();
}

}  // namespace tb::services
