#pragma once

// A machine handed between views: the list gives the selected machine to the form, the frame
// gives the form the arguments of its route. Both travel as a map with the record's JSON keys
// ("serial_number", "machine_type_id", ...); absent values have no key.

#include "model/Machine.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tournel {

QVariantMap machineToVariant(const Machine& machine);

/// The machine of a map with at least a non-empty "serial_number" (a QJSValue or a QVariantMap),
/// or none (null, undefined, anything else).
std::optional<Machine> machineFromVariant(const QVariant& value);

} // namespace tournel
