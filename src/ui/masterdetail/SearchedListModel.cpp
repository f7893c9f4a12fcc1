/*
 * Keeps the shown rows as positions into the loaded list. Each new filter result resets the model,
 * and `countChanged` fires only when the number of shown rows differs.
 */
#include "SearchedListModel.h"

namespace tournel {

int SearchedListModelBase::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

void SearchedListModelBase::_show(std::vector<int> positions) {
    const int before = rowCount();
    beginResetModel();
    _shown = std::move(positions);
    endResetModel();
    if (rowCount() != before)
        emit countChanged();
}

// A row outside the shown range gives -1; for example, row 5 with 3 rows shown.
int SearchedListModelBase::_positionAt(int row) const {
    return row < 0 || size_t(row) >= _shown.size() ? -1 : _shown[size_t(row)];
}

void SearchedListModelBase::_refreshRoles(const QList<int>& roles) {
    if (!_shown.empty())
        emit dataChanged(index(0), index(rowCount() - 1), roles);
}

} // namespace tournel
