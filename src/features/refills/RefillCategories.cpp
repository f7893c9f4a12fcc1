#include "RefillCategories.h"

namespace tournel {

RefillCategories::RefillCategories(const QList<Item>& items, const QList<Category>& categories) {
    for (const Item& item : items) {
        if (item.categoryId && !item.categoryId->isEmpty())
            _itemCategory.insert(item.name, *item.categoryId);
    }
    for (const Category& category : categories)
        _categories.insert(category.categoryId, category);
}

const Category* RefillCategories::category(const QString& categoryId) const {
    auto it = _categories.constFind(categoryId);
    return it == _categories.constEnd() ? nullptr : &it.value();
}

QString RefillCategories::categoryNameOf(const QString& itemName) const {
    const Category* c = category(categoryIdOf(itemName));
    return c ? c->categoryName : QString();
}

} // namespace tournel
