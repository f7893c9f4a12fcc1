#pragma once

// Reading records from JSON text and writing them back, for the model tests.

#include "model/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tournel::test {

inline simdjson::dom::element parseText(const std::string& text) {
    static simdjson::dom::parser parser;
    return json::parse(parser, QByteArray::fromStdString(text));
}

template <class T>
T readOne(const std::string& text) {
    return T::fromJson(json::Object::from(parseText(text), json::Path{}));
}

template <class T>
QList<T> readMany(const std::string& text) {
    return json::readList<T>(parseText(text), json::Path{});
}

template <class T>
std::string writeOne(const T& record) {
    return record.toJson().dump();
}

/// Read then write: the keys and values the writer produces for `text`.
template <class T>
std::string roundTrip(const std::string& text) {
    return writeOne(readOne<T>(text));
}

/// The path of the FormatError that `read` throws, or "<no error>".
inline std::string errorPath(const std::function<void()>& read) {
    try {
        read();
    } catch (const FormatError& e) {
        return e.path().toStdString();
    }
    return "<no error>";
}

} // namespace tournel::test
