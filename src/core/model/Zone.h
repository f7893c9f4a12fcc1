#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <optional>

namespace tournel {

/// A geographic zone that groups clients.
struct Zone {
    QString zoneId;
    QString name;
    std::optional<QString> deletedAt;

    static Zone fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Zone&, const Zone&) = default;
};

struct ZoneCreate {
    QString zoneId;
    QString name;

    json::Ordered toJson() const;
    friend bool operator==(const ZoneCreate&, const ZoneCreate&) = default;
};

struct ZoneUpdate {
    QString name;

    json::Ordered toJson() const;
    friend bool operator==(const ZoneUpdate&, const ZoneUpdate&) = default;
};

} // namespace tournel
