#pragma once

namespace tb::services {

// The JSON description of a record type: specialise it beside the record with a tuple of JsonFields in
// field order, e.g.
//   template <> struct tb::services::JsonFields<Point> {
//       static constexpr auto List = std::make_tuple(JsonField("X", &Point::X), JsonField("Y", &Point::Y));
//   };
template <class Record>
struct JsonFields;

template <class Record>
concept JsonRecord = requires {
    JsonFields<Record>::List;
};

}  // namespace tb::services
