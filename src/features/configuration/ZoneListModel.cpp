#include "ZoneListModel.h"

#include "ZonesContentState.h"

#include <algorithm>

namespace tournel {

int ZoneListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ZoneListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& row = _rows.at(index.row());
    switch (role) {
    case ZoneIdRole: return row.zoneId;
    case Qt::DisplayRole:
    case NameRole: return row.name;
    case ClientCountRole: return row.clientCount;
    case ClientCountTextRole: return ZonesContentState::clientCountText(row.clientCount);
    default: return {};
    }
}

QHash<int, QByteArray> ZoneListModel::roleNames() const {
    return {{ZoneIdRole, "zoneId"},
            {NameRole, "name"},
            {ClientCountRole, "clientCount"},
            {ClientCountTextRole, "clientCountText"}};
}

void ZoneListModel::setRows(QList<Row> rows) {
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void ZoneListModel::refreshTexts() {
    if (!_rows.isEmpty())
        emit dataChanged(index(0), index(int(_rows.size()) - 1), {ClientCountTextRole});
}

int ZoneClientListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ZoneClientListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& row = _rows.at(index.row());
    switch (role) {
    case ClientIdRole: return row.clientId;
    case Qt::DisplayRole:
    case NameRole: return row.name;
    case InitialRole: return initialOf(row.name);
    case AddressRole: return row.address;
    case MachineCountRole: return row.machineCount;
    case MachineTextRole: return machineText(row.machineCount);
    default: return {};
    }
}

QHash<int, QByteArray> ZoneClientListModel::roleNames() const {
    return {{ClientIdRole, "clientId"},     {NameRole, "name"},
            {InitialRole, "initial"},       {AddressRole, "address"},
            {MachineCountRole, "machineCount"}, {MachineTextRole, "machineText"}};
}

void ZoneClientListModel::setRows(QList<Row> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.name.toLower() < b.name.toLower();
    });
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QString ZoneClientListModel::initialOf(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("?");
    // One user-perceived character, also when it is outside the basic plane.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString ZoneClientListModel::machineText(int machineCount) {
    if (machineCount < 1)
        return {};
    // The same in both languages.
    return QStringLiteral("%1 machines").arg(machineCount);
}

} // namespace tournel
