#include "MachineVariant.h"

#include <QJSValue>

namespace tournel {

namespace {

void put(QVariantMap& map, const char* key, const std::optional<QString>& value) {
    if (value)
        map.insert(QLatin1String(key), *value);
}

std::optional<QString> take(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

QVariantMap machineToVariant(const Machine& machine) {
    QVariantMap map;
    map.insert(QStringLiteral("serial_number"), machine.serialNumber);
    put(map, "machine_type_id", machine.machineTypeId);
    put(map, "client_id", machine.clientId);
    put(map, "location_id", machine.locationId);
    put(map, "pending_serial", machine.pendingSerial);
    put(map, "pending_since", machine.pendingSince);
    put(map, "deleted_at", machine.deletedAt);
    return map;
}

std::optional<Machine> machineFromVariant(const QVariant& value) {
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = v.toMap();
    Machine m;
    m.serialNumber = map.value(QStringLiteral("serial_number")).toString();
    if (m.serialNumber.isEmpty())
        return std::nullopt;
    m.machineTypeId = take(map, "machine_type_id");
    m.clientId = take(map, "client_id");
    m.locationId = take(map, "location_id");
    m.pendingSerial = take(map, "pending_serial");
    m.pendingSince = take(map, "pending_since");
    m.deletedAt = take(map, "deleted_at");
    return m;
}

} // namespace tournel
