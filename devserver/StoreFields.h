#pragma once

// Readers of request-body members. A wrong type answers 400; an empty optional text reads as
// absent (it clears the field).

#include "Store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tournel::devserver::fields {

std::optional<std::string> optText(const Json& body, const char* key);
std::string reqText(const Json& body, const char* key);
std::optional<double> optReal(const Json& body, const char* key);
std::optional<std::int64_t> optInteger(const Json& body, const char* key);
/// An array of integers (or a text holding one) as compact JSON text; missing reads as "[]".
std::string intArray(const Json& body, const char* key);
bool has(const Json& body, const char* key);

} // namespace tournel::devserver::fields
