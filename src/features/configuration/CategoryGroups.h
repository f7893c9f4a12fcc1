#pragma once

#include "model/Category.h"
#include "model/Item.h"

#include <QList>

#include <optional>

namespace tournel {

/// The items of one category, as the items and machine types panels group them.
struct CategoryGroup {
    /// The category; none for the group of items whose category id matches no category.
    std::optional<Category> category;
    /// The category id the items carry.
    QString categoryId;
    /// Ordered by name (plain comparison of character codes).
    QList<Item> items;
};

/// One group per category record (deleted ones included) that has items, ordered by category
/// name, each with its items ordered by name; both by plain comparison of character codes, so
/// "Zebra" comes before "apple". Items without a category id are in no group. Items whose
/// category id matches no category are in no group either, unless `withUnknown`: then they come
/// last, one group per unknown id, without a category.
QList<CategoryGroup> groupItemsByCategory(const QList<Item>& items, const QList<Category>& categories,
                                          bool withUnknown);

/// The category with that id, or null.
const Category* findCategory(const QList<Category>& categories, const QString& id);

} // namespace tournel
