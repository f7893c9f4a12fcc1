#include "RefillsOverviewModel.h"

namespace tournel {

int RefillsOverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant RefillsOverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& r = _rows[index.row()];
    switch (role) {
    case KindRole: return int(r.kind);
    case OperatorIdRole: return r.operatorId;
    case OperatorNameRole: return r.operatorName;
    case DateRole: return r.date;
    case TitleRole:
    case Qt::DisplayRole: return r.title;
    case GreyedRole: return r.greyed;
    case ShowBadgeRole: return r.showBadge;
    case BadgeTextRole: return r.badgeText;
    case BadgeColorRole: return r.badgeColor;
    case ClientIdRole: return r.clientId;
    case SelectedRole: return r.selected;
    default: return {};
    }
}

QHash<int, QByteArray> RefillsOverviewModel::roleNames() const {
    return {{KindRole, "kind"},           {OperatorIdRole, "operatorId"}, {OperatorNameRole, "operatorName"},
            {DateRole, "date"},           {TitleRole, "title"},           {GreyedRole, "greyed"},
            {ShowBadgeRole, "showBadge"}, {BadgeTextRole, "badgeText"},   {BadgeColorRole, "badgeColor"},
            {ClientIdRole, "clientId"},   {SelectedRole, "selected"}};
}

void RefillsOverviewModel::setRows(QList<Row> rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

void RefillsOverviewModel::setSelection(const QString& operatorId, const QString& date, const QString& clientId) {
    for (int i = 0; i < _rows.size(); ++i) {
        Row& r = _rows[i];
        const bool selected = r.kind == Kind::client && !clientId.isEmpty() && r.operatorId == operatorId &&
                              r.date == date && r.clientId == clientId;
        if (r.selected != selected) {
            r.selected = selected;
            emit dataChanged(index(i), index(i), {SelectedRole});
        }
    }
}

} // namespace tournel
