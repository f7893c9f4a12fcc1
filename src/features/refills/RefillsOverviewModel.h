#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The operators pane of the refills history as one flat list, so that the view virtualises
/// it: for each operator shown, a header row, then per day a day row followed by its client
/// rows, or by a "no visits" row when the day has no clients.
class RefillsOverviewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum class Kind { operatorHeader, day, client, noVisits };
    Q_ENUM(Kind)

    struct Row {
        Kind kind = Kind::operatorHeader;
        QString operatorId;
        QString operatorName;
        QString date;           // the day's date text (day, client and no-visits rows)
        QString title;          // operator name, day title or client name
        bool greyed = false;    // a day without visited machines, a client without visits
        bool showBadge = false; // days: planned machines above 0; clients: always
        QString badgeText;      // "{done}/{planned}"
        QString badgeColor;     // the visit ratio colour
        QString clientId;
        bool selected = false;
    };

    enum Role {
        KindRole = Qt::UserRole + 1,
        OperatorIdRole,
        OperatorNameRole,
        DateRole,
        TitleRole,
        GreyedRole,
        ShowBadgeRole,
        BadgeTextRole,
        BadgeColorRole,
        ClientIdRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row>& rows() const { return _rows; }
    void setRows(QList<Row> rows);
    /// Marks the client row of (operator, date, client) as selected and every other as not.
    void setSelection(const QString& operatorId, const QString& date, const QString& clientId);

private:
    QList<Row> _rows;
};

} // namespace tournel
