/*
 * Maps an operator to and from a JSON object holding its employee_id and name, written in that
 * order.
 */
#include "model/Operator.h"
#include "model/Json.h"

namespace tournel {

Operator Operator::fromJson(const json::Object& o) {
    return Operator{o.string("employee_id"), o.string("name")};
}

json::Ordered Operator::toJson() const {
    json::Ordered o;
    json::put(o, "employee_id", employeeId);
    json::put(o, "name", name);
    return o;
}

} // namespace tournel
