#include "RefillVisitListModel.h"

#include <QVariantList>
#include <QVariantMap>

namespace tournel {

int RefillVisitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant RefillVisitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& r = _rows[index.row()];
    switch (role) {
    case VisitIdRole: return r.visitId;
    case TitleRole:
    case Qt::DisplayRole: return r.title;
    case TimeRole: return r.time;
    case LocationRole: return r.location;
    case GroupsRole: {
        QVariantList groups;
        for (const auto& g : r.groups) {
            QVariantList items;
            for (const RefillItem& item : g.items)
                items.append(QVariantMap{{QStringLiteral("name"), item.itemName},
                                         {QStringLiteral("quantity"), RefillFormat::quantity(item.quantity, item.unit)}});
            groups.append(QVariantMap{{QStringLiteral("icon"), g.icon},
                                      {QStringLiteral("name"), g.name},
                                      {QStringLiteral("items"), items}});
        }
        return groups;
    }
    default: return {};
    }
}

QHash<int, QByteArray> RefillVisitListModel::roleNames() const {
    return {{VisitIdRole, "visitId"}, {TitleRole, "title"}, {TimeRole, "time"}, {LocationRole, "location"},
            {GroupsRole, "groups"}};
}

void RefillVisitListModel::setRows(QList<Row> rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

} // namespace tournel
