/*
 * Holds the form's location rows as a flat list model, each row being an optional server id and a
 * description exposed through four roles. Insertions, removals and moves announce their exact
 * rows. Because a blank row's label "Description n" depends on its position, each of these changes
 * also refreshes the label role of the rows whose position shifted. sortedRow and sortItems share
 * one case-insensitive order by description.
 */
#include "ClientLocationListModel.h"

#include <algorithm>

namespace tournel {

namespace {
// Compares lowercase copies, so "b" and "B" are equal and neither sorts before the other.
bool sortsBefore(const QString& a, const QString& b) {
    return a.toLower() < b.toLower();
}
} // namespace

int ClientLocationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_items.size());
}

QVariant ClientLocationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _items.size())
        return {};
    const _LocationItem& item = _items.at(index.row());
    switch (role) {
    case LocationIdRole:
        return item.id.value_or(QString());
    case DescriptionRole:
        return item.description;
    case LabelRole:
        // Blank rows get a 1-based position label; for example, the third row reads "Description
        // 3".
        return item.description.isEmpty() ? tr("Description %1").arg(index.row() + 1)
                                          : item.description;
    case PlaceholderRole:
        return item.description.isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> ClientLocationListModel::roleNames() const {
    return {{LocationIdRole, "locationId"},
            {DescriptionRole, "description"},
            {LabelRole, "label"},
            {PlaceholderRole, "placeholder"}};
}

// A row without an id never matches, since an empty optional differs from any string.
int ClientLocationListModel::rowOf(const QString& id) const {
    for (qsizetype i = 0; i < _items.size(); ++i)
        if (_items[i].id == id)
            return int(i);
    return -1;
}

void ClientLocationListModel::setItems(QList<_LocationItem> items) {
    // The count is compared before the reset, so countChanged fires only when the number of rows
    // differs.
    const bool countChanges = items.size() != _items.size();
    beginResetModel();
    _items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void ClientLocationListModel::append(_LocationItem item) {
    insert(int(_items.size()), std::move(item));
}

void ClientLocationListModel::insert(int row, _LocationItem item) {
    // Out-of-range rows are clamped to the ends; append passes the size, which inserts last.
    row = std::clamp(row, 0, int(_items.size()));
    beginInsertRows({}, row, row);
    _items.insert(row, std::move(item));
    endInsertRows();
    emit countChanged();
    // The rows after the new one moved down by one, so their labels are refreshed; the new row
    // itself is covered by the insertion.
    _labelsChanged(row + 1);
}

void ClientLocationListModel::replace(int row, _LocationItem item) {
    // An identical item is skipped to avoid a needless dataChanged; _sendLocations uses replace to
    // give a created row its id.
    if (row < 0 || row >= _items.size() || _items[row] == item)
        return;
    _items[row] = std::move(item);
    emit dataChanged(index(row), index(row));
}

void ClientLocationListModel::remove(int row) {
    if (row < 0 || row >= _items.size())
        return;
    beginRemoveRows({}, row, row);
    _items.removeAt(row);
    endRemoveRows();
    emit countChanged();
    // The rows from the removed position onwards moved up by one, so their labels are refreshed.
    _labelsChanged(row);
}

void ClientLocationListModel::move(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= _items.size() || to >= _items.size())
        return;
    // Qt counts the destination before the move: moving down names the row after the target.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    _items.move(from, to);
    endMoveRows();
    // Every row from the smaller position to the end is refreshed, although only the rows between
    // the two positions actually change.
    _labelsChanged(std::min(from, to));
}

// Counts the rows, skipping except, up to the first one that sorts after the description. For
// example, rows "Annex" and "Lobby" with "Hall" give 1. Equal descriptions place the new one
// after. The result is a sorted position only when the other rows are already in order.
int ClientLocationListModel::sortedRow(const QString& description, int except) const {
    int row = 0;
    for (qsizetype i = 0; i < _items.size(); ++i) {
        if (i == except)
            continue;
        if (!sortsBefore(description, _items[i].description))
            ++row;
        else
            break;
    }
    return row;
}

void ClientLocationListModel::sortItems(QList<_LocationItem>& items) {
    // stable_sort keeps rows whose descriptions are equal ignoring case in their current order.
    std::stable_sort(items.begin(), items.end(), [](const _LocationItem& a, const _LocationItem& b) {
        return sortsBefore(a.description, b.description);
    });
}

// The placeholder "Description {n}" follows the row's position.
void ClientLocationListModel::_labelsChanged(int from) {
    // Emits nothing when from is past the last row, as after removing the last row.
    if (from < _items.size())
        emit dataChanged(index(from), index(int(_items.size()) - 1), {LabelRole});
}

} // namespace tournel
