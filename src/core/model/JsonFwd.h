#pragma once

// The names the record headers need from Json.h, without simdjson's and nlohmann's headers:
// a record declares `fromJson(const json::Object&)` and `json::Ordered toJson()`, and only
// the files that read or write JSON include Json.h. The two libraries cost seconds of
// compile time in each file that includes them.

#include <nlohmann/json_fwd.hpp>

namespace simdjson::dom {
class element;
class object;
class parser;
} // namespace simdjson::dom

namespace tournel::json {

using Ordered = nlohmann::ordered_json;

struct Path;
class Object;

} // namespace tournel::json
