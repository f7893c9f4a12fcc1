#pragma once

#include "RefillFormat.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The machine visits of the selected client, one card each: "{type} — {serial}", the visit
/// time, the location and the items grouped by category. `groups` is a list of
/// `{icon, name, items: [{name, quantity}]}` (a visit has a handful of items).
class RefillVisitListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    struct Row {
        QString visitId;
        QString title;
        QString time;
        QString location;
        QList<RefillFormat::ItemGroup> groups;
    };
    enum Role { VisitIdRole = Qt::UserRole + 1, TitleRole, TimeRole, LocationRole, GroupsRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row>& rows() const { return _rows; }
    void setRows(QList<Row> rows);

private:
    QList<Row> _rows;
};

} // namespace tournel
