#pragma once

// The clients list's search, zone filter, name order and row texts. The lower-cased search
// keys and the name order are made once per load (`ClientSearchIndex`), so that each
// keystroke only scans them.

#include "model/Client.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tournel {

/// What the user asked the clients list for.
struct ClientFilter {
    /// The search text as typed: lower-cased for matching, not trimmed.
    QString search = {};
    /// A zone id, or none for all zones.
    std::optional<QString> zoneId = std::nullopt;
    friend bool operator==(const ClientFilter&, const ClientFilter&) = default;
};

/// The search keys of one loaded clients list.
class ClientSearchIndex {
public:
    ClientSearchIndex() = default;
    explicit ClientSearchIndex(const QList<Client>& clients);

    /// Positions in the loaded list of the clients to show: live clients whose lower-cased
    /// name or address contains the lower-cased search, and whose zone id equals the zone
    /// filter when one is set; sorted by lower-cased name, code unit by code unit (equal names
    /// keep the loaded order).
    std::vector<int> filter(const ClientFilter& filter) const;

    /// Number of clients indexed (deleted ones included).
    int size() const { return int(_entries.size()); }

private:
    struct Entry {
        QString name;     // lower-cased
        QString address;  // lower-cased
        QString zoneId;
        int index = 0;  // in the loaded list
        bool hasZone = false;
        bool live = true;
    };
    std::vector<Entry> _entries;  // in name order
};

/// One-off form of `ClientSearchIndex::filter`.
std::vector<int> filterClients(const QList<Client>& clients, const ClientFilter& filter);

/// The short visit-frequency text of a client row, in French in both languages: "-" without
/// a definition, "2x/jour" for twice daily, "7j/7" for seven days, "-" for none, otherwise
/// "{n} j/sem" with n the number of selected days.
QString visitFrequencyShortText(const VisitDefinition* definition);

/// Row texts of the clients list, with the zone and visit lookups made once per load.
class ClientRowTexts {
public:
    ClientRowTexts() = default;
    ClientRowTexts(const QList<Zone>& zones, const QList<VisitDefinition>& visits);

    /// "No zone assigned" without a zone id; otherwise the name of the first loaded zone with
    /// that id (deleted zones included), or the id itself.
    QString zoneName(const std::optional<QString>& zoneId) const;
    /// The first loaded visit definition with that id, or null.
    const VisitDefinition* visitDefinition(const std::optional<QString>& visitId) const;
    /// `visitFrequencyShortText` of the client's visit definition.
    QString visitFrequencyText(const std::optional<QString>& visitId) const;
    /// The row's second subtitle line: zone name, " • ", visit-frequency text.
    QString subtitle(const Client& client) const;

private:
    QHash<QString, QString> _zoneNames;
    QHash<QString, qsizetype> _visitIndex;
    QList<VisitDefinition> _visits;
};

} // namespace tournel
