#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <optional>

namespace tournel {

/// A named place inside a client's premises where machines stand.
struct ClientLocation {
    QString locationId;
    QString clientId;
    QString description;
    std::optional<QString> deletedAt;

    static ClientLocation fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const ClientLocation&, const ClientLocation&) = default;
};

/// Body of a location creation; an absent or empty `locationId` is left out.
struct ClientLocationCreate {
    std::optional<QString> locationId;
    QString clientId;
    QString description;

    json::Ordered toJson() const;
    friend bool operator==(const ClientLocationCreate&, const ClientLocationCreate&) = default;
};

struct ClientLocationUpdate {
    QString locationId;
    QString clientId;
    QString description;

    json::Ordered toJson() const;
    friend bool operator==(const ClientLocationUpdate&, const ClientLocationUpdate&) = default;
};

} // namespace tournel
