/*
 * List models for the bin cards in QML: BinNameListModel exposes a fixed list of names, and
 * BinItemListModel exposes one card per Row plus, per row, two child name models for references
 * and cascaded items. setRows replaces everything with a model reset and creates the child models
 * with this model as parent; setBusy updates one row in place and notifies only the roles that
 * depend on busy.
 */
#include "BinItemListModel.h"

namespace tournel {

BinNameListModel::BinNameListModel(QStringList names, QObject* parent)
    : QAbstractListModel(parent), _names(std::move(names)) {}

int BinNameListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(_names.size());
}

QVariant BinNameListModel::data(const QModelIndex& index, int role) const {
    // Out-of-range rows give an empty variant.
    if (!index.isValid() || index.row() >= _names.size())
        return {};
    if (role == NameRole || role == Qt::DisplayRole)
        return _names.at(index.row());
    return {};
}

QHash<int, QByteArray> BinNameListModel::roleNames() const {
    return {{NameRole, "name"}};
}

int BinItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant BinItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& row = _rows.at(index.row());
    switch (role) {
    case IdRole: return row.id;
    case Qt::DisplayRole:
    case NameRole: return row.name;
    case ParentNameRole: return row.parentName;
    case DeletedTextRole: return row.deletedText;
    case BlockingCountRole: return row.blockingCount;
    case BlockingTextRole: return row.blockingText;
    case ReferenceHeadingRole: return row.referenceHeading;
    case ReferenceColorRole: return row.referenceColor;
    case ReferenceIconRole: return row.referenceIcon;
    case ReferencesRole:
        // _lines is index-aligned with _rows, since setRows builds both from the same rows.
        return QVariant::fromValue<QObject*>(_lines.at(index.row()).references.data());
    case CascadedItemsRole:
        return QVariant::fromValue<QObject*>(_lines.at(index.row()).cascadedItems.data());
    case BusyRole: return row.busy;
    // Restore needs only that the record is not busy; purge also needs every device synced.
    case RestoreEnabledRole: return !row.busy;
    case PurgeEnabledRole: return row.allDevicesSynced && !row.busy;
    default: return {};
    }
}

QHash<int, QByteArray> BinItemListModel::roleNames() const {
    return {{IdRole, "itemId"},
            {NameRole, "name"},
            {ParentNameRole, "parentName"},
            {DeletedTextRole, "deletedText"},
            {BlockingCountRole, "blockingCount"},
            {BlockingTextRole, "blockingText"},
            {ReferenceHeadingRole, "referenceHeading"},
            {ReferenceColorRole, "referenceColor"},
            {ReferenceIconRole, "referenceIcon"},
            {ReferencesRole, "references"},
            {CascadedItemsRole, "cascadedItems"},
            {BusyRole, "busy"},
            {RestoreEnabledRole, "restoreEnabled"},
            {PurgeEnabledRole, "purgeEnabled"}};
}

void BinItemListModel::setRows(QList<Row> rows) {
    // Compared before the move, while the old rows are still there.
    const bool countChanges = rows.size() != _rows.size();
    QList<Lines> lines;
    lines.reserve(rows.size());
    // New child models are built before the reset, so the swap inside begin and end reset is the
    // only change views see.
    for (const Row& row : rows)
        lines.append(Lines{new BinNameListModel(row.references, this),
                      new BinNameListModel(row.cascadedItems, this)});
    beginResetModel();
    _rows = std::move(rows);
    // The swap leaves the old child models in lines for deferred deletion.
    std::swap(_lines, lines);
    endResetModel();
    // The old cards' delegates may still read their lines until they are gone.
    for (const Lines& old : lines) {
        if (old.references)
            old.references->deleteLater();
        if (old.cascadedItems)
            old.cascadedItems->deleteLater();
    }
    // Four rows replaced by four rows emit no countChanged.
    if (countChanges)
        emit countChanged();
}

int BinItemListModel::rowOf(const QString& id) const {
    for (int i = 0; i < _rows.size(); ++i) {
        if (_rows[i].id == id)
            return i;
    }
    return -1;
}

void BinItemListModel::setBusy(const QString& id, bool busy) {
    const int row = rowOf(id);
    // An unknown id or an unchanged flag emits nothing.
    if (row < 0 || _rows[row].busy == busy)
        return;
    _rows[row].busy = busy;
    const QModelIndex i = index(row);
    // Only the three roles that depend on busy are notified.
    emit dataChanged(i, i, {BusyRole, RestoreEnabledRole, PurgeEnabledRole});
}

} // namespace tournel
