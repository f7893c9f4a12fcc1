#pragma once

#include "model/JsonFwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tournel {

/// Quantity of one item loaded into the operator's van for a route.
struct VanStockItem {
    QString itemId;
    double loadedQuantity = 0.0;

    static VanStockItem fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const VanStockItem&, const VanStockItem&) = default;
};

/// The route of one operator in one ISO week.
struct RouteModel {
    QString companyId;
    QString routeId;
    std::optional<QString> employeeId;  // the operator
    int year = 0;
    int weekNumber = 0;  // ISO week 1-53
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QStringList clientIds;
    QStringList machineIds;  // machine serial numbers
    QList<VanStockItem> vanStock;

    static RouteModel fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const RouteModel&, const RouteModel&) = default;
};

struct RouteCreate {
    QString employeeId;
    int year = 0;
    int weekNumber = 0;

    json::Ordered toJson() const;
    friend bool operator==(const RouteCreate&, const RouteCreate&) = default;
};

} // namespace tournel
