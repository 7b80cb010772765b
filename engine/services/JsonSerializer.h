#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/services/JsonField.h"
#include "engine/services/JsonFields.h"
#include "engine/services/JsonMismatch.h"
#include "engine/services/JsonObject.h"

namespace tb::services {

// Writes and reads the public fields of records described by JsonFields. Fields may be bool, integers,
// std::string or described records (as nested objects).
class JsonSerializer {
public:
    // Compact JSON, one member per field, in field order.
    template <JsonRecord Record>
    static std::string ToJson(const Record& record) {
        return Write(record).Dump();
    }

    // Overwrites the fields whose members are present with the right type; missing members and members
    // of another type leave their fields unchanged, unknown members are ignored. Returns the members that
    // were present but not taken, in field order. Throws JsonError when `text` is not a JSON object;
    // `record` is unchanged then.
    template <JsonRecord Record>
    static std::vector<JsonMismatch> Overwrite(std::string_view text, Record& record) {
        std::vector<JsonMismatch> mismatches;
        Read(JsonObject::Parse(text), record, "", mismatches);
        return mismatches;
    }

private:
    template <class Record>
    static JsonObject Write(const Record& record) {
        JsonObject object;
        std::apply([&](const auto&... field) { (Put(object, field.Name, record.*field.Pointer), ...); },
                   JsonFields<Record>::List);
        return object;
    }

    template <class Record>
    static void Read(const JsonObject& object, Record& record, const std::string& prefix,
                     std::vector<JsonMismatch>& mismatches) {
        std::apply(
            [&](const auto&... field) {
                (Take(object, field.Name, record.*field.Pointer, prefix, mismatches), ...);
            },
            JsonFields<Record>::List);
    }

    template <class Member>
    static void Put(JsonObject& object, std::string_view name, const Member& value) {
        if constexpr (std::is_same_v<Member, bool>) {
            object.SetBool(name, value);
        } else if constexpr (std::is_integral_v<Member>) {
            object.SetInteger(name, static_cast<int64_t>(value));
        } else if constexpr (std::is_same_v<Member, std::string>) {
            object.SetText(name, value);
        } else {
            static_assert(JsonRecord<Member>,
                          "a JSON field is bool, an integer, std::string or a described record");
            object.SetObject(name, Write(value));
        }
    }

    template <class Member>
    static void Take(const JsonObject& object, std::string_view name, Member& value, const std::string& prefix,
                     std::vector<JsonMismatch>& mismatches) {
        if (!object.Has(name)) return;
        std::string member = prefix + std::string(name);
        if (!TakeValue(object, name, value, member + ".", mismatches))
            mismatches.push_back({member, object.MemberText(name), Wanted<Member>()});
    }

    template <class Member>
    static bool TakeValue(const JsonObject& object, std::string_view name, Member& value, const std::string& prefix,
                          std::vector<JsonMismatch>& mismatches) {
        if constexpr (std::is_same_v<Member, bool>) {
            return object.TryGetBool(name, value);
        } else if constexpr (std::is_integral_v<Member>) {
            int64_t read = 0;
            // A number the field cannot hold counts as a member of another type.
            if (!object.TryGetInteger(name, read) || !std::in_range<Member>(read)) return false;
            value = static_cast<Member>(read);
            return true;
        } else if constexpr (std::is_same_v<Member, std::string>) {
            return object.TryGetText(name, value);
        } else {
            JsonObject nested;
            if (!object.TryGetObject(name, nested)) return false;
            Read(nested, value, prefix, mismatches);
            return true;
        }
    }

    template <class Member>
    static std::string Wanted() {
        if constexpr (std::is_same_v<Member, bool>) {
            return "true or false";
        } else if constexpr (std::is_integral_v<Member>) {
            return "a whole number from " + std::to_string(std::numeric_limits<Member>::min()) + " to " +
                   std::to_string(std::numeric_limits<Member>::max());
        } else if constexpr (std::is_same_v<Member, std::string>) {
            return "a text";
        } else {
            return "an object";
        }
    }
};

}  // namespace tb::services
