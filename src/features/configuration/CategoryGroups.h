#pragma once

#include "model/Category.h"
#include "model/Item.h"

#include <QList>

#include <optional>

namespace tournel {

/// The items of one category, as the items and machine types panels group them.
struct CategoryGroup {
    /// The category; none for the group of uncategorized items.
    std::optional<Category> category;
    /// The category's id; empty for the group of uncategorized items.
    QString categoryId;
    /// Ordered by name (plain comparison of character codes).
    QList<Item> items;
};

/// One group per category record (deleted ones included) that has items, ordered by category
/// name, each with its items ordered by name; both by plain comparison of character codes, so
/// "Zebra" comes before "apple". Uncategorized items (a category id absent, empty or naming no
/// category) are in no group, unless `withUncategorized`: then they come last, in one group
/// without a category, ordered by name like the others.
QList<CategoryGroup> groupItemsByCategory(const QList<Item>& items, const QList<Category>& categories,
                                          bool withUncategorized);

/// The category with that id, or null.
const Category* findCategory(const QList<Category>& categories, const QString& id);

} // namespace tournel
