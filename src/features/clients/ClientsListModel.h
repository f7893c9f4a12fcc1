#pragma once

#include "lists/ClientsList.h"
#include "masterdetail/SearchedListModel.h"
#include "model/Client.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"

#include <QList>

namespace tournel {

using ClientsListModelBase = SearchedListModel<Client, ClientSearchIndex, ClientFilter, &Client::clientId>;

/// The shown rows of the clients list: the live clients of the last load that match the search
/// and the zone filter, in name order, each with its row texts and completeness badges. The
/// search keys are made once per load; a keystroke only scans them.
class ClientsListModel : public ClientsListModelBase {
    Q_OBJECT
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

    using ClientsListModelBase::ClientsListModelBase;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// A whole load: the clients (deleted ones included) and the lists the row texts read.
    void setLists(QList<Client> clients, const QList<Zone>& zones,
                 const QList<VisitDefinition>& visits);
    /// New clients with the zones and visit definitions kept.
    void setClients(QList<Client> clients) { _setRecords(std::move(clients)); }
    const ClientRowTexts& rowTexts() const { return _texts; }

    /// Texts are read again (the language changed).
    void refreshTexts() { _refreshRoles({SubtitleRole, BadgesRole}); }

private:
    ClientRowTexts _texts;
};

} // namespace tournel
