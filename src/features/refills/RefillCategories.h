#pragma once

#include "model/Category.h"
#include "model/Item.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tournel {

/// The grouping maps of the refills history: item name → category id (items without a
/// category are left out; a later item of the same name wins) and category id → category
/// (deleted categories included).
class RefillCategories {
public:
    RefillCategories() = default;
    RefillCategories(const QList<Item>& items, const QList<Category>& categories);

    /// The category id of an item name; empty when the item has none.
    QString categoryIdOf(const QString& itemName) const { return _itemCategory.value(itemName); }
    /// The category record of an id, or null when unknown.
    const Category* category(const QString& categoryId) const;
    /// The name of the category of an item name; empty when unknown.
    QString categoryNameOf(const QString& itemName) const;

    bool isEmpty() const { return _itemCategory.isEmpty() && _categories.isEmpty(); }

private:
    QHash<QString, QString> _itemCategory;
    QHash<QString, Category> _categories;
};

} // namespace tournel
