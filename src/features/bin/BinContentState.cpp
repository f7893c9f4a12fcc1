/*
 * Loads every bin type's deleted records and the devices' sync status in one pass, keeps one list
 * per type in _lists, indexed like BinTypes::all(), and rebuilds the selected type's card rows
 * from that list and the devices whenever either changes, a type is selected or the language
 * changes. A generation counter lets the latest load win over older ones still awaiting. Restore
 * and purge go through _runAction, which marks the record busy by type and id and reloads after
 * success; _setLoading and _setFailure keep loading, failure and contentShown consistent.
 */
#include "BinContentState.h"

#include "BinRules.h"
#include "BinTypes.h"
#include "api/ApiService.h"
#include "async/Guard.h"
#include "feedback/OfflineService.h"
#include "feedback/SnackBar.h"
#include "l10n/Retranslation.h"
#include "services/Services.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace tournel {

BinContentState::BinContentState(QObject* parent)
    : QObject(parent), _lists(int(BinTypes::all().size())) {
    // On a language change the type names and every card text, such as deletion dates and
    // headings, are rebuilt.
    connect(Retranslation::instance(), &Retranslation::changed, this, [this] {
        _typeModel.refreshTexts();
        _refreshItems();
    });
}

BinContentState::~BinContentState() = default;

ApiService* BinContentState::apiService() const {
    if (_apiOverride)
        return _apiOverride;
    // The override is a QPointer, so once that object is destroyed the registry's service is used
    // again.
    return Services::instance().find<ApiService>();
}

int BinContentState::totalCount() const {
    return _total;
}

QString BinContentState::selectedTypeKey() const {
    // selectType keeps _selected in range, so this index is valid.
    return QString::fromLatin1(BinTypes::all()[size_t(_selected)].key);
}

QList<BinItem> BinContentState::itemsOf(const QString& key) const {
    // An unknown key gives -1 and so an empty list.
    const int i = int(BinTypes::keys().indexOf(key));
    return i < 0 ? QList<BinItem>() : _lists.at(i);
}

void BinContentState::componentComplete() {
    reload();
}

void BinContentState::reload() {
    loadData();
}

QCoro::Task<> BinContentState::loadData() {
    // Each call takes a new generation; an older load still awaiting sees the mismatch and stops
    // writing.
    const quint64 generation = ++_loadGeneration;
    _setLoading(true);
    _setFailure({});
    ApiService* api = apiService();
    // Without an API the load ends at once with the missingApi failure and still emits loaded.
    if (!api) {
        _setFailure(FailureRule::missingApi());
        _setLoading(false);
        emit loaded();
        co_return;
    }

    // Every request is in flight before the first answer is awaited.
    const QStringList keys = BinTypes::keys();
    std::vector<QCoro::Task<QList<BinItem>>> itemRequests;
    itemRequests.reserve(size_t(keys.size()));
    for (const QString& key : keys)
        itemRequests.push_back(api->getBinItems(key));
    auto deviceRequest = api->getSyncStatus();

    // Each answer replaces its list as long as this load is still the last one requested; a
    // failure is kept while the other answers are still taken.
    auto guard = lifeGuard(this);
    // guard turns false when this object is destroyed; the generation check drops answers of
    // superseded loads.
    const auto current = [&] { return guard && generation == _loadGeneration; };
    std::exception_ptr failure;
    // Only the first failure is kept, and lists that did answer are still stored, so one failed
    // type does not keep the others from updating.
    for (size_t i = 0; i < itemRequests.size(); ++i) {
        std::optional<QList<BinItem>> items;
        try {
            items = co_await std::move(itemRequests[i]);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        // Checked after each await, since the object may be destroyed or a reload requested while
        // waiting.
        if (items && current())
            _storeItems(int(i), std::move(*items));
    }
    std::optional<QList<SyncStatusEntry>> devices;
    try {
        devices = co_await std::move(deviceRequest);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // A stale load leaves loading, failure and loaded to the current load.
    if (!current())
        co_return;  // closed, or a later load was requested: that one reports
    if (devices)
        _storeDevices(std::move(*devices));
    // A failed device request marks the load failed just like a failed list, since both feed the
    // same exception_ptr.
    _setFailure(FailureRule::of(failure));
    _setLoading(false);
    emit loaded();
}

void BinContentState::_storeItems(int typeIndex, QList<BinItem> items) {
    // Type counts update as each answer arrives, not at the end of the load.
    _typeModel.setItemCount(typeIndex, int(items.size()));
    _lists[typeIndex] = std::move(items);
    // The total is recomputed over all lists, so a replaced list's old size never counts twice:
    // lists of 3, 0, 2 then type 0 reloaded with 1 give 3.
    int total = 0;
    for (const QList<BinItem>& list : std::as_const(_lists))
        total += int(list.size());
    if (total != _total) {
        _total = total;
        emit totalCountChanged();
    }
    // Only the visible type rebuilds its cards.
    if (typeIndex == _selected)
        _refreshItems();
}

void BinContentState::_storeDevices(QList<SyncStatusEntry> devices) {
    _devices = std::move(devices);
    _refreshItems();
}

void BinContentState::selectType(int index) {
    // Out-of-range or unchanged indexes are ignored without a signal.
    if (index < 0 || index >= _lists.size() || index == _selected)
        return;
    _selected = index;
    emit selectedTypeChanged();
    _refreshItems();
}

void BinContentState::_refreshItems() {
    const QString key = selectedTypeKey();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Sorts a copy case-insensitively by name, stable so equal names keep the server's order;
    // _lists itself keeps the server's order for itemsOf.
    QList<BinItem> sorted = _lists.at(_selected);
    std::stable_sort(sorted.begin(), sorted.end(), [](const BinItem& a, const BinItem& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    QList<BinItemListModel::Row> rows;
    rows.reserve(sorted.size());
    for (const BinItem& item : sorted) {
        BinItemListModel::Row row;
        row.id = item.id;
        row.name = item.name;
        row.parentName = item.parentName;
        row.deletedText = tr("Deleted on %1").arg(binrules::deletionDateText(item.deletedAt));
        row.allDevicesSynced = item.allDevicesSynced;
        const QList<SyncStatusEntry> blocking = binrules::blockingDevices(item, _devices);
        row.blockingCount = int(blocking.size());
        row.blockingText = binrules::deviceLines(blocking, now);
        row.referenceHeading = BinTypes::referenceHeading(key, item.activeReferenceCount);
        row.referenceColor = BinTypes::referenceColor(key);
        row.referenceIcon = BinTypes::referenceIcon(key);
        for (const ActiveReference& r : item.activeReferences)
            row.references << r.name;
        for (const CascadedBinItem& c : item.cascadedItems)
            row.cascadedItems << c.name;
        // Busy state comes from _busy, so a record stays busy across rebuilds.
        row.busy = _busy.contains(_busyKey(_selected, item.id));
        rows.append(std::move(row));
    }
    _itemModel.setRows(std::move(rows));
}

const BinItem* BinContentState::_find(int typeIndex, const QString& id) const {
    for (const BinItem& item : _lists.at(typeIndex)) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

QString BinContentState::restoreQuestion(const QString& id) const {
    const BinItem* item = _find(_selected, id);
    // An id not found is shown as itself in the question.
    return tr("Restore \"%1\"?").arg(item ? item->name : id);
}

QString BinContentState::purgeQuestion(const QString& id) const {
    const BinItem* item = _find(_selected, id);
    // An id not found counts as no references, giving the plain question.
    return purgeMessage(item ? item->activeReferenceCount : 0);
}

QString BinContentState::purgeMessage(int references) {
    if (references < 1)
        return tr("This action is irreversible. Are you sure?");
    // One form whatever the number, as the texts of the bin fix it.
    return tr("%1 items still reference this entity. Permanent deletion will remove these links. "
              "This action is irreversible.")
        .arg(references);
}

void BinContentState::restore(const QString& id) {
    restoreItem(id);
}

void BinContentState::purge(const QString& id) {
    purgeItem(id);
}

QCoro::Task<> BinContentState::restoreItem(QString id) {
    return _runAction(Action::restore, std::move(id));
}

QCoro::Task<> BinContentState::purgeItem(QString id) {
    return _runAction(Action::purge, std::move(id));
}

bool BinContentState::isBusy(const QString& id) const {
    return _busy.contains(_busyKey(_selected, id));
}

QCoro::Task<> BinContentState::_runAction(Action action, QString id) {
    // The type is the one selected when the user confirmed, whatever is selected later.
    const int typeIndex = _selected;
    const QString key = selectedTypeKey();
    const BinItem* item = _find(typeIndex, id);
    ApiService* api = apiService();
    // Any refusal sends no request and ends with actionFinished(false): record not found, no API,
    // the same type and id already busy, a purge while not all devices synced, or the offline
    // service refusing writes.
    const bool refused = !item || !api || _busy.contains(_busyKey(typeIndex, id)) ||
                         (action == Action::purge && !item->allDevicesSynced) ||
                         OfflineService::instance().refuseWrite();
    if (refused) {
        emit actionFinished(false);
        co_return;
    }

    auto guard = lifeGuard(this);
    // Marked busy before the request, so a second confirmation of the same record is refused.
    _setBusy(typeIndex, id, true);
    QString failureMessage;
    try {
        if (action == Action::restore)
            co_await api->restoreBinItem(key, id);
        else
            co_await api->purgeBinItem(key, id);
    } catch (const std::exception& e) {
        failureMessage = FailureRule::actionMessage(e);
    }
    // If this object was destroyed during the request, nothing more is touched.
    if (!guard)
        co_return;
    // Busy is cleared on both success and failure.
    _setBusy(typeIndex, id, false);
    if (!failureMessage.isEmpty()) {
        // The lists stay as they are.
        SnackBar::instance().showError(failureMessage);
        emit actionFinished(false);
        co_return;
    }
    SnackBar::instance().showSuccess(action == Action::restore ? tr("Item restored")
                                                               : tr("Item permanently deleted"));
    // The record has left the bin, so the lists are reloaded; reload does not wait, so
    // actionFinished(true) comes before the new lists arrive.
    reload();
    emit actionFinished(true);
}

QString BinContentState::_busyKey(int typeIndex, const QString& id) {
    // Type 2 and id "abc" give "2/abc", so the same id in two types stays distinct.
    return QString::number(typeIndex) + QLatin1Char('/') + id;
}

void BinContentState::_setBusy(int typeIndex, const QString& id, bool busy) {
    if (busy)
        _busy.insert(_busyKey(typeIndex, id));
    else
        _busy.remove(_busyKey(typeIndex, id));
    // Other types pick up the busy flag from _busy on their next rebuild.
    if (typeIndex == _selected)
        _itemModel.setBusy(id, busy);
}

void BinContentState::_setLoading(bool on) {
    if (_loading != on) {
        _loading = on;
        emit loadingChanged();
    }
    // contentShown is derived from loading and failure; both setters compare it with the cached
    // value so the signal fires only on a real change.
    if (contentShown() != _contentShown) {
        _contentShown = contentShown();
        emit contentShownChanged();
    }
}

void BinContentState::_setFailure(const FailureInfo& failure) {
    if (!(_failure == failure)) {
        _failure = failure;
        emit failureChanged();
    }
    if (contentShown() != _contentShown) {
        _contentShown = contentShown();
        emit contentShownChanged();
    }
}

} // namespace tournel
