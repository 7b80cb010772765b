#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tb::services {

// One JSON object whose members keep the order they were set in. The typed readers leave their
// argument alone when the member is missing or holds another type, which is what overwrite-reads need.
class JsonObject {
public:
    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject& operator=(const JsonObject& other);
    ~JsonObject();

    // Throws JsonError when `text` is not valid JSON or is not a JSON object.
    static JsonObject Parse(std::string_view text);
    // Compact: no white space between members.
    std::string Dump() const;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int64_t value);
    void SetText(std::string_view name, std::string_view value);
    void SetObject(std::string_view name, const JsonObject& value);

    bool Has(std::string_view name) const;
    // The member as compact JSON; empty when there is none.
    std::string MemberText(std::string_view name) const;

    bool TryGetBool(std::string_view name, bool& value) const;
    // Integers only: 3.0 or true is another type.
    bool TryGetInteger(std::string_view name, int64_t& value) const;
    bool TryGetText(std::string_view name, std::string& value) const;
    bool TryGetObject(std::string_view name, JsonObject& value) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tb::services
