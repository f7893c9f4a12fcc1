/*
 * Groups items under their categories, and finds a category by id. Categories and items are each
 * copied and sorted by name once; each category then scans the sorted items, so every group keeps
 * name order without another sort. The set of seen ids both skips repeated category ids and
 * decides which items go to the uncategorized group.
 */
#include "CategoryGroups.h"

#include <QSet>

#include <algorithm>

namespace tournel {

const Category* findCategory(const QList<Category>& categories, const QString& id) {
    const auto it = std::find_if(categories.cbegin(), categories.cend(),
                                 [&](const Category& c) { return c.categoryId == id; });
    // Null when no category has the id; otherwise it points into the given list and stays valid
    // only while that list is unchanged.
    return it == categories.cend() ? nullptr : &*it;
}

QList<CategoryGroup> groupItemsByCategory(const QList<Item>& items, const QList<Category>& categories,
                                          bool withUncategorized) {
    // Stable, so records with equal names keep their given order; of two records sharing an id,
    // the first in that order makes the group.
    QList<Category> ordered = categories;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Category& a, const Category& b) { return a.categoryName < b.categoryName; });
    QList<Item> byName = items;
    std::stable_sort(byName.begin(), byName.end(), [](const Item& a, const Item& b) { return a.name < b.name; });

    QList<CategoryGroup> groups;
    QSet<QString> known;
    for (const Category& category : ordered) {
        if (known.contains(category.categoryId))
            continue;  // a repeated id: its first record stands for it
        known.insert(category.categoryId);
        CategoryGroup group{category, category.categoryId, {}};
        for (const Item& item : byName)
            if (item.categoryId == category.categoryId)
                group.items.append(item);
        // A category with no items gives no group.
        if (!group.items.isEmpty())
            groups.append(std::move(group));
    }
    if (!withUncategorized)
        return groups;
    // Whatever no group above took: no category id, or one that names no category record (the
    // empty id among them).
    CategoryGroup uncategorized{std::nullopt, QString(), {}};
    for (const Item& item : byName)
        if (!item.categoryId || !known.contains(*item.categoryId))
            uncategorized.items.append(item);
    if (!uncategorized.items.isEmpty())
        groups.append(std::move(uncategorized));
    return groups;
}

} // namespace tournel
