#pragma once

#include "model/JsonFwd.h"

#include <QString>
#include <optional>

namespace tournel {

/// A category of items, shown with an emoji icon.
struct Category {
    QString categoryId;
    QString categoryName;
    QString categoryIcon;
    std::optional<QString> deletedAt;

    static Category fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const Category&, const Category&) = default;
};

/// Where items are grouped by category, the items with no category or one that matches no
/// category record form a last group: its key (never a category id made by the program) and
/// its name, "Uncategorized" in the interface language.
inline const QString uncategorizedKey = QStringLiteral("_uncategorized");
QString uncategorizedName();

struct CategoryCreate {
    QString categoryId;
    QString categoryName;
    QString categoryIcon;

    json::Ordered toJson() const;
    friend bool operator==(const CategoryCreate&, const CategoryCreate&) = default;
};

struct CategoryUpdate {
    QString categoryName;
    QString categoryIcon;

    json::Ordered toJson() const;
    friend bool operator==(const CategoryUpdate&, const CategoryUpdate&) = default;
};

} // namespace tournel
