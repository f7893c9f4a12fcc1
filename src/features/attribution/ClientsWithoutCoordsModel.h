#pragma once

#include "PlanningState.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The clients the map cannot show because they lack a coordinate, in the snapshot's order (in
/// creation mode the deleted ones are left out). A client is flagged when no route of the week
/// lists it (the stored routes; pending changes do not count).
class ClientsWithoutCoordsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The displayed week.
    Q_PROPERTY(tournel::PlanningState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ClientIdRole = Qt::UserRole + 1,
        NameRole,
        MachineCountRole,
        NotOnAnyRouteRole,
    };
    Q_ENUM(Role)

    explicit ClientsWithoutCoordsModel(QObject* parent = nullptr);

    const PlanningState& state() const { return _state; }
    void setState(const PlanningState& state);
    int count() const { return int(_clients.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void countChanged();

private:
    PlanningState _state;
    QList<Client> _clients;
};

} // namespace tournel
