#include "CategoryGroups.h"

#include <QSet>

#include <algorithm>

namespace tournel {

const Category* findCategory(const QList<Category>& categories, const QString& id) {
    const auto it = std::find_if(categories.cbegin(), categories.cend(),
                                 [&](const Category& c) { return c.categoryId == id; });
    return it == categories.cend() ? nullptr : &*it;
}

QList<CategoryGroup> groupItemsByCategory(const QList<Item>& items, const QList<Category>& categories,
                                          bool withUnknown) {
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
        if (!group.items.isEmpty())
            groups.append(std::move(group));
    }
    if (!withUnknown)
        return groups;
    QList<CategoryGroup> unknown;
    for (const Item& item : byName) {
        if (!item.categoryId || item.categoryId->isEmpty() || known.contains(*item.categoryId))
            continue;
        auto it = std::find_if(unknown.begin(), unknown.end(),
                               [&](const CategoryGroup& g) { return g.categoryId == *item.categoryId; });
        if (it == unknown.end())
            unknown.append({std::nullopt, *item.categoryId, {item}});
        else
            it->items.append(item);
    }
    std::stable_sort(unknown.begin(), unknown.end(),
                     [](const CategoryGroup& a, const CategoryGroup& b) { return a.categoryId < b.categoryId; });
    return groups + unknown;
}

} // namespace tournel
