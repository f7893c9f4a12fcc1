#pragma once

// Anchor for the record readers: a bare simdjson DOM walk over the same payload that touches
// every value (texts by length, numbers by value) without building any record. What the
// readers cost beyond it is the cost of the records themselves.

#include <simdjson.h>

#include <cstdint>

namespace tournel::bench {

inline std::uint64_t touch(simdjson::dom::element e) {
    switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: {
        std::uint64_t sum = 0;
        simdjson::dom::array array;
        if (e.get_array().get(array))
            return 0;
        for (simdjson::dom::element item : array)
            sum += touch(item);
        return sum;
    }
    case simdjson::dom::element_type::OBJECT: {
        std::uint64_t sum = 0;
        simdjson::dom::object object;
        if (e.get_object().get(object))
            return 0;
        for (auto field : object)
            sum += field.key.size() + touch(field.value);
        return sum;
    }
    case simdjson::dom::element_type::STRING:
        return e.get_string().value_unsafe().size();
    case simdjson::dom::element_type::INT64:
        return static_cast<std::uint64_t>(e.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return e.get_uint64().value_unsafe();
    case simdjson::dom::element_type::DOUBLE:
        return static_cast<std::uint64_t>(e.get_double().value_unsafe() * 1000);
    case simdjson::dom::element_type::BOOL:
        return e.get_bool().value_unsafe() ? 1 : 0;
    case simdjson::dom::element_type::NULL_VALUE:
        return 0;
    }
    return 0;
}

} // namespace tournel::bench
