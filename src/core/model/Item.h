#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <optional>

namespace tournel {

/// A consumable (ingredient) loaded into machines.
struct Item {
    QString itemId;
    QString name;
    std::optional<QString> categoryId;
    QString unit;  // kg, g, p (pack), u (unit)...
    double conversionFactor = 0.0;
    std::optional<QString> deletedAt;

    static Item fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Item&, const Item&) = default;
};

/// Body of an item creation; `category_id` is written as null when absent.
struct ItemCreate {
    QString itemId;
    QString name;
    std::optional<QString> categoryId;
    QString unit;
    double conversionFactor = 0.0;

    json::Ordered toJson() const;
    friend bool operator==(const ItemCreate&, const ItemCreate&) = default;
};

struct ItemUpdate {
    QString name;
    std::optional<QString> categoryId;
    QString unit;
    double conversionFactor = 0.0;

    json::Ordered toJson() const;
    friend bool operator==(const ItemUpdate&, const ItemUpdate&) = default;
};

} // namespace tournel
