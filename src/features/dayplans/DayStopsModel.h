#pragma once

#include "DayRoute.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The ordered stops of the shown day with their distances and times, for the list and the
/// map's numbered markers.
class DayStopsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        ClientIdRole,
        NameRole,
        AddressRole,
        MachineCountRole,
        TwiceRole,
        LegKmRole,
        CumulativeKmRole,
        ArrivalRole,
        LatitudeRole,
        LongitudeRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setStops(QList<DayStop> stops, DaySchedule schedule);
    void setSelected(int row);
    const QList<DayStop>& stops() const { return _stops; }

signals:
    void countChanged();

private:
    QList<DayStop> _stops;
    DaySchedule _schedule;
    int _selected = -1;
};

/// The clients of the route that the shown day cannot place, with the reason.
class NotPlacedModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, ReasonRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setClients(QList<NotPlacedClient> clients);

signals:
    void countChanged();

private:
    QList<NotPlacedClient> _clients;
};

} // namespace tournel
