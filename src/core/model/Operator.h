#pragma once

#include "model/JsonFwd.h"

#include <QString>

namespace tournel {

/// A field operator (employee) who drives a route.
struct Operator {
    QString employeeId;
    QString name;

    static Operator fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Operator&, const Operator&) = default;
};

} // namespace tournel
