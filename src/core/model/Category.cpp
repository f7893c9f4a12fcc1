#include "model/Category.h"
#include "model/Json.h"

#include <QCoreApplication>

namespace tournel {

Category Category::fromJson(const json::Object& o) {
    return Category{
        o.string("category_id"),
        o.string("category_name"),
        o.string("category_icon"),
        o.optString("deleted_at"),
    };
}

json::Ordered Category::toJson() const {
    json::Ordered o;
    json::put(o, "category_id", categoryId);
    json::put(o, "category_name", categoryName);
    json::put(o, "category_icon", categoryIcon);
    json::putIf(o, "deleted_at", deletedAt);
    return o;
}

QString uncategorizedName() {
    return QCoreApplication::translate("Category", "Uncategorized");
}

json::Ordered CategoryCreate::toJson() const {
    json::Ordered o;
    json::put(o, "category_id", categoryId);
    json::put(o, "category_name", categoryName);
    json::put(o, "category_icon", categoryIcon);
    return o;
}

json::Ordered CategoryUpdate::toJson() const {
    json::Ordered o;
    json::put(o, "category_name", categoryName);
    json::put(o, "category_icon", categoryIcon);
    return o;
}

} // namespace tournel
