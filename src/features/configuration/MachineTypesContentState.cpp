/*
 * Loads machine types, items and categories, keeps only the live types, and shows the selected
 * type's items grouped by category, each with a tick when the type uses it. _fetch's storer
 * rebuilds the type rows, drops a selection whose type vanished and rebuilds the ticks. A
 * selection change also rebuilds the ticks through the constructor's connection. tickItem records
 * the requested tick in _pending, sends it, reloads on success and removes the entry at the end,
 * so _showTicks shows the sent value until fresh data replaces it.
 */
#include "MachineTypesContentState.h"

#include "CategoryGroups.h"
#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"

namespace tournel {

MachineTypesContentState::MachineTypesContentState(QObject* parent) : RecordPanelState(parent) {
    connect(this, &MasterDetailState::selectedIdChanged, this, &MachineTypesContentState::_showTicks);
}

QString MachineTypesContentState::itemCountText(int count) {
    // Only a count above 1 takes the plural, so 0 and 1 both read "item". These texts do not go
    // through tr.
    return count > 1 ? QStringLiteral("%1 items").arg(count) : QStringLiteral("%1 item").arg(count);
}

QCoro::Task<MasterDetailState::Storer> MachineTypesContentState::_fetch(ApiService& api, SnapshotTrace trace) {
    // One after the other.
    auto typesRequest = api.getMachineTypes(trace);
    QList<MachineType> types = co_await std::move(typesRequest);
    auto itemsRequest = api.getItems(trace);
    QList<Item> items = co_await std::move(itemsRequest);
    auto categoriesRequest = api.getCategories(trace);
    QList<Category> categories = co_await std::move(categoriesRequest);
    co_return [this, types = std::move(types), items = std::move(items), categories = std::move(categories)] {
        // Deleted types are dropped here, while items and categories are kept whole for the
        // grouping.
        _records = liveRecords(types);
        _items = items;
        _categories = categories;
        QList<MachineTypeRow> rows;
        for (const MachineType& t : _records)
            rows.append({t.machineTypeId, t.name, int(t.itemIds.size())});
        _typeModel.setRows(std::move(rows));
        // The selection follows the fresh list: gone when the type is no longer listed.
        if (!selectedId().isEmpty() && !findById(_records, selectedId())) {
            // The editing id is cleared along with the selection, so the pane is not left editing
            // a type that is no longer listed.
            _setSelectedId({});
            _setEditingId({});
        }
        // The ticks are rebuilt even when the selection stays, since the type's item ids or the
        // items may have changed.
        _showTicks();
    };
}

void MachineTypesContentState::_showTicks() {
    QList<ItemTickRow> rows;
    // Without a selected type, or with one that is not among the live types, the list is emptied.
    if (const MachineType* type = findById(_records, selectedId())) {
        for (const CategoryGroup& group : groupItemsByCategory(_items, _categories, false)) {
            ItemTickRow header;
            header.header = true;
            header.categoryIcon = group.category->categoryIcon;
            header.categoryName = group.category->categoryName;
            int ticked = 0;
            QList<ItemTickRow> lines;
            for (const Item& item : group.items) {
                ItemTickRow line;
                line.itemId = item.itemId;
                line.name = item.name;
                const bool used = type->itemIds.contains(item.itemId);
                // The header count uses only the stored item ids, so a pending tick changes its
                // box but not the count until the reload. Example: 2 of a group's 5 items used
                // gives "(2/5)".
                ticked += used ? 1 : 0;
                line.pending = _pending.contains(item.itemId);
                // A pending item shows the value being sent rather than the stored one.
                line.ticked = line.pending ? _pending.value(item.itemId) : used;
                lines.append(line);
            }
            header.countText = QStringLiteral("(%1/%2)").arg(ticked).arg(group.items.size());
            rows.append(header);
            rows.append(lines);
        }
    }
    _tickModel.setRows(std::move(rows));
}

QCoro::Task<bool> MachineTypesContentState::tickItem(QString itemId, bool ticked) {
    const QString typeId = selectedId();
    ApiService* api = apiService();
    // Refused, with false returned and _pending untouched, in these cases: no selected type, an
    // empty item id, no API service, this item's tick still pending, or the offline service
    // refusing writes.
    if (typeId.isEmpty() || itemId.isEmpty() || _pending.contains(itemId) || !api ||
        OfflineService::instance().refuseWrite())
        co_return false;
    // The guard is checked after each await. When it is false, the coroutine returns without
    // touching any member.
    auto guard = lifeGuard(this);
    _pending.insert(itemId, ticked);
    _showTicks();
    // The exception is kept and handled after the try block because co_await is not allowed inside
    // a catch handler, and the error path follows the guard check.
    std::exception_ptr failure;
    try {
        auto request = ticked ? api->addItemToMachineType(typeId, itemId)
                              : api->removeItemFromMachineType(typeId, itemId);
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return false;
    if (failure) {
        SnackBar::instance().showError(_actionFailureMessage(failure));
    } else {
        // On success the entry stays pending through the reload, so the box does not flip back to
        // the old stored value before the new data arrives.
        auto reload = loadData();
        co_await std::move(reload);
        if (!guard)
            co_return false;
    }
    // Also reached after a failure, so the entry is removed and the box falls back to the stored
    // value.
    _pending.remove(itemId);
    _showTicks();
    co_return !failure;
}

void MachineTypesContentState::_afterSave(bool created) {
    if (created)
        closePane();
}

QString MachineTypesContentState::deleteQuestion(const QString& id) const {
    return tr("Are you sure you want to delete the type \"%1\"?").arg(_nameOf(id, &MachineType::name));
}

QString MachineTypesContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Machine type created");
    case Message::updated: return tr("Machine type updated");
    case Message::deleted: return tr("Machine type deleted");
    }
    return {};
}

} // namespace tournel
