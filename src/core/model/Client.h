#pragma once

#include "model/ClientLocation.h"
#include "model/JsonFwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace tournel {

/// A customer site. The three machine counts are computed by the server: read, never written.
struct Client {
    QString clientId;
    QString name;
    QString address;
    std::optional<QString> zoneId;
    std::optional<QString> visitId;  // the client's VisitDefinition
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<double> latitude;
    std::optional<double> longitude;
    QList<ClientLocation> locations;
    int machineCount = 0;
    int criticalMachineCount = 0;
    int frictionMachineCount = 0;
    std::optional<QString> deletedAt;

    static Client fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Client&, const Client&) = default;
};

/// Body of a client creation: absent or empty optional texts are left out.
struct ClientCreate {
    std::optional<QString> clientId;
    QString name;
    QString address;
    std::optional<QString> zoneId;
    std::optional<QString> visitId;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<double> latitude;
    std::optional<double> longitude;

    json::Ordered toJson() const;
    friend bool operator==(const ClientCreate&, const ClientCreate&) = default;
};

/// Body of a client update: optional values are sent whenever present, an empty text too
/// (that is how a field is cleared).
struct ClientUpdate {
    QString name;
    QString address;
    std::optional<QString> zoneId;
    std::optional<QString> visitId;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<double> latitude;
    std::optional<double> longitude;

    json::Ordered toJson() const;
    friend bool operator==(const ClientUpdate&, const ClientUpdate&) = default;
};

} // namespace tournel
