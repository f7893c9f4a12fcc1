/*
 * Loads items and categories, keeps every one of them, and turns the live items into a flat list
 * of group headers, each followed by its items, for the list model. _fetch returns a storer that
 * replaces both lists, rebuilds the rows through _showItems and signals optionsChanged.
 * setCategoryFilter reruns _showItems on the stored records without a new load. A change of the
 * form's category is forwarded as optionsChanged, so QML reads formCategoryOptions again, since
 * that list depends on the form's chosen id.
 */
#include "ItemsContentState.h"

#include "CategoryGroups.h"
#include "masterdetail/DecimalText.h"

#include <QVariantMap>

#include <algorithm>

namespace tournel {

ItemsContentState::ItemsContentState(QObject* parent) : RecordPanelState(parent) {
    // The form's category choice decides whether formCategoryOptions starts with a deleted or
    // unknown entry, so each change of that choice must refresh the options binding.
    connect(&_recordForm, &ItemForm::categoryIdChanged, this, &ItemsContentState::optionsChanged);
}

// The requests run inside the coroutine, but the state is touched only inside the returned lambda.
// A request that throws therefore produces no storer and leaves the stored lists and rows as they
// were.
QCoro::Task<MasterDetailState::Storer> ItemsContentState::_fetch(ApiService& api, SnapshotTrace trace) {
    // One after the other.
    auto itemsRequest = api.getItems(trace);
    QList<Item> items = co_await std::move(itemsRequest);
    auto categoriesRequest = api.getCategories(trace);
    QList<Category> categories = co_await std::move(categoriesRequest);
    co_return [this, items = std::move(items), categories = std::move(categories)] {
        _records = items;
        _categories = categories;
        // _showItems must come after both assignments because the grouping reads _categories.
        // optionsChanged then refreshes both option lists built from the new categories.
        _showItems();
        emit optionsChanged();
    };
}

void ItemsContentState::setCategoryFilter(const QString& id) {
    // An equal id returns before the signal, so a binding that writes the same value back does not
    // rebuild the rows.
    if (_filter == id)
        return;
    _filter = id;
    emit categoryFilterChanged();
    _showItems();
}

void ItemsContentState::_showItems() {
    QList<Item> shown;
    // Example: with the filter "c1", only live items whose categoryId equals "c1" reach the
    // grouping. An empty filter lets every live item through, and an item with deletedAt set never
    // shows.
    for (const Item& item : _records)
        if (!item.deletedAt && (_filter.isEmpty() || item.categoryId == _filter))
            shown.append(item);
    QList<ItemListRow> rows;
    for (const CategoryGroup& group : groupItemsByCategory(shown, _categories, true)) {
        ItemListRow header;
        header.header = true;
        header.categoryId = group.categoryId;
        // A group without a category record becomes the uncategorized header. Its icon and known
        // name stay empty, and categoryName then supplies the shared uncategorized name.
        header.uncategorized = !group.category;
        if (group.category) {
            header.categoryIcon = group.category->categoryIcon;
            header.knownCategoryName = group.category->categoryName;
        }
        header.groupCount = int(group.items.size());
        rows.append(header);
        for (const Item& item : group.items) {
            // Each item row starts as a copy of its header, so it inherits the group's icon, known
            // name, uncategorized flag and groupCount. ItemListRow::problem uses the inherited
            // flag.
            ItemListRow row = header;
            row.header = false;
            // The item's own id replaces the header's. An absent id becomes an empty string, which
            // ItemListRow::problem reads as no category.
            row.categoryId = item.categoryId.value_or(QString());
            row.itemId = item.itemId;
            row.name = item.name;
            row.unit = item.unit;
            row.conversionFactor = item.conversionFactor;
            rows.append(row);
        }
    }
    _model.setRows(std::move(rows));
}

QVariantList ItemsContentState::filterOptions() const {
    // The first entry's empty value matches setCategoryFilter's meaning of an empty filter as all.
    // Deleted categories are listed too, in the order of _categories.
    QVariantList options{QVariantMap{{"value", QString()}, {"icon", QString()}, {"name", tr("All")}}};
    for (const Category& c : _categories)
        options << QVariantMap{{"value", c.categoryId}, {"icon", c.categoryIcon}, {"name", c.categoryName}};
    return options;
}

QVariantList ItemsContentState::formCategoryOptions() const {
    QVariantList options;
    const QString chosen = _recordForm.categoryId();
    // A leading entry is added only for a non-empty chosen id. It is added when that id matches no
    // category (named by the raw id, marked unknown) or matches a deleted one (marked deleted). A
    // live match adds nothing here, since the loop below lists it.
    if (!chosen.isEmpty()) {
        const auto it = std::find_if(_categories.cbegin(), _categories.cend(),
                                     [&](const Category& c) { return c.categoryId == chosen; });
        if (it == _categories.cend())
            options << QVariantMap{{"value", chosen}, {"icon", QString()}, {"name", chosen},
                                   {"deleted", false}, {"unknown", true}};
        else if (it->deletedAt)
            options << QVariantMap{{"value", chosen}, {"icon", it->categoryIcon}, {"name", it->categoryName},
                                   {"deleted", true}, {"unknown", false}};
    }
    QList<Category> live = liveRecords(_categories);
    // stable_sort keeps API order among equal names. QString's < compares code units, not by
    // locale.
    std::stable_sort(live.begin(), live.end(),
                     [](const Category& a, const Category& b) { return a.categoryName < b.categoryName; });
    for (const Category& c : live)
        options << QVariantMap{{"value", c.categoryId}, {"icon", c.categoryIcon}, {"name", c.categoryName},
                               {"deleted", false}, {"unknown", false}};
    return options;
}

QString ItemsContentState::detailText(const QString& unit, double factor) {
    // Example: unit "kg" and factor 2.5 give "kg • Conversion: " followed by formatDecimal's text
    // for 2.5.
    return QStringLiteral("%1 • %2: %3").arg(unit, tr("Conversion"), formatDecimal(factor));
}

QString ItemsContentState::uncategorizedName() {
    // The same name as the refills history and the trends give the group.
    return tournel::uncategorizedName();
}

QString ItemsContentState::unknownCategoryProblem(const QString& categoryId) {
    return tr("Category not found: %1").arg(categoryId);
}

QString ItemsContentState::deleteQuestion(const QString& id) const {
    return tr("Are you sure you want to delete the item \"%1\"?").arg(_nameOf(id, &Item::name));
}

QString ItemsContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Item created");
    case Message::updated: return tr("Item updated");
    case Message::deleted: return tr("Item deleted");
    }
    // Each case returns; this empty string is reached only for a value outside the three named
    // ones.
    return {};
}

} // namespace tournel
