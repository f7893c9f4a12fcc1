#pragma once

#include "lists/ClientsList.h"
#include "model/Client.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

namespace tournel {

/// The shown rows of the clients list: the live clients of the last load that match the search
/// and the zone filter, in name order, each with its row texts and completeness badges. The
/// search keys are made once per load; a keystroke only scans them.
class ClientsListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        ClientIdRole = Qt::UserRole + 1,
        NameRole,
        AddressRole,
        /// Zone name, " • ", visit-frequency text.
        SubtitleRole,
        LocationCountRole,
        MachineCountRole,
        /// [{level, count, tooltip, gapBefore}] for `MultiLevelCompletionBadges`.
        BadgesRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// A whole load: the clients (deleted ones included) and the lists the row texts read.
    void setLists(QList<Client> clients, const QList<Zone>& zones,
                 const QList<VisitDefinition>& visits);
    /// New clients with the zones and visit definitions kept.
    void setClients(QList<Client> clients);
    /// Shows the clients that match `filter`.
    void setFilter(const ClientFilter& filter);

    const ClientFilter& filter() const { return _filter; }
    /// Every client of the last load, deleted ones included.
    const QList<Client>& allClients() const { return _clients; }
    /// The client shown at `row`, or null.
    const Client* clientAt(int row) const;
    /// The row showing the client, or -1.
    int rowOf(const QString& clientId) const;
    const ClientRowTexts& rowTexts() const { return _texts; }

    /// Texts are read again (the language changed).
    void refreshTexts();

signals:
    void countChanged();

private:
    void _refilter();

    QList<Client> _clients;
    ClientSearchIndex _index;
    ClientRowTexts _texts;
    ClientFilter _filter;
    std::vector<int> _shown;  // positions in _clients
};

} // namespace tournel
