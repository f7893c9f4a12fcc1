/*
 * Lists the bin types as rows in the order of BinTypes::all(), reading key, label and icon from
 * that table on each data call. It keeps only one record count per row, set from outside through
 * setItemCount. refreshTexts tells views to read the labels again after a language change.
 */
#include "BinTypeListModel.h"

#include "BinTypes.h"

namespace tournel {

BinTypeListModel::BinTypeListModel(QObject* parent)
    : QAbstractListModel(parent), _counts(int(BinTypes::all().size()), 0) {}

int BinTypeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_counts.size());
}

QVariant BinTypeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _counts.size())
        return {};
    const BinType& type = BinTypes::all()[size_t(index.row())];
    switch (role) {
    case KeyRole: return QString::fromLatin1(type.key);
    case Qt::DisplayRole:
    case LabelRole: return BinTypes::label(QString::fromLatin1(type.key));
    case IconRole: return BinTypes::iconUrl(QString::fromLatin1(type.icon));
    case ItemCountRole: return _counts.at(index.row());
    default: return {};
    }
}

QHash<int, QByteArray> BinTypeListModel::roleNames() const {
    return {{KeyRole, "key"}, {LabelRole, "label"}, {IconRole, "iconUrl"}, {ItemCountRole, "itemCount"}};
}

void BinTypeListModel::setItemCount(int row, int count) {
    // Out-of-range rows and unchanged counts return early, so views get no dataChanged for a
    // no-op.
    if (row < 0 || row >= _counts.size() || _counts[row] == count)
        return;
    _counts[row] = count;
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {ItemCountRole});
}

int BinTypeListModel::itemCount(int row) const {
    return row >= 0 && row < _counts.size() ? _counts.at(row) : 0;
}

void BinTypeListModel::refreshTexts() {
    if (!_counts.isEmpty())
        emit dataChanged(index(0), index(int(_counts.size()) - 1), {LabelRole, Qt::DisplayRole});
}

} // namespace tournel
