#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb::services {

// A read-only value of a parsed JSON text, for readers of authored files that need arrays and
// numbers. Values taken from it share the parsed text, so each stays valid on its own.
class JsonValue {
public:
    // Throws JsonError when `text` is not valid JSON.
    static JsonValue Parse(std::string_view text);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    bool IsString() const;

    // The member of an object; a null value when it is missing or this is not an object.
    JsonValue Member(std::string_view name) const;
    // The elements of an array; none when this is not an array.
    std::vector<JsonValue> Elements() const;
    // Throw JsonError when the value is of another kind.
    double AsNumber() const;
    std::string AsString() const;

private:
    struct Impl;
    explicit JsonValue(std::shared_ptr<const Impl> impl) : _impl(std::move(impl)) {}

    std::shared_ptr<const Impl> _impl;
};

}  // namespace tb::services
