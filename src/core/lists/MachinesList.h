#pragma once

// The machines list's search, client and type filters, and row texts. The lower-cased search
// keys are made once per load (`MachineSearchIndex`), so that each keystroke only scans them.

#include "model/Client.h"
#include "model/Machine.h"
#include "model/MachineType.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tournel {

/// What the user asked the machines list for.
struct MachineFilter {
    /// The search text as typed: lower-cased for matching, not trimmed.
    QString search = {};
    /// A client id, or none for all clients.
    std::optional<QString> clientId = std::nullopt;
    /// A machine type id, or none for all types.
    std::optional<QString> machineTypeId = std::nullopt;
    friend bool operator==(const MachineFilter&, const MachineFilter&) = default;
};

/// The search keys of one loaded machines list.
class MachineSearchIndex {
public:
    MachineSearchIndex() = default;
    explicit MachineSearchIndex(const QList<Machine>& machines);

    /// Positions in the loaded list of the machines to show, in the loaded order: live
    /// machines whose lower-cased serial number or pending serial contains the lower-cased
    /// search, whose client id equals the client filter and whose type id equals the type
    /// filter when these are set.
    std::vector<int> filter(const MachineFilter& filter) const;

    /// Number of machines indexed (deleted ones included).
    int size() const { return int(_entries.size()); }

private:
    struct Entry {
        QString serial;         // lower-cased
        QString pendingSerial;  // lower-cased; empty when there is none
        std::optional<QString> clientId = std::nullopt;
        std::optional<QString> machineTypeId = std::nullopt;
        bool live = true;
    };
    std::vector<Entry> _entries;  // in the loaded order
};

/// One-off form of `MachineSearchIndex::filter`.
std::vector<int> filterMachines(const QList<Machine>& machines, const MachineFilter& filter);

/// A reference shown by a row: its text, and whether the record was found and is deleted
/// (the dependency state: not found is `unset`, found and deleted is `deleted`, else `active`).
struct RowReference {
    QString text;
    bool found = false;
    bool deleted = false;
    friend bool operator==(const RowReference&, const RowReference&) = default;
};

/// "Nouveau serial : {pending}", in French in both languages; empty without a pending serial.
QString pendingSerialText(const Machine& machine);

/// Row texts of the machines list, with the type and client lookups made once per load.
class MachineRowTexts {
public:
    MachineRowTexts() = default;
    MachineRowTexts(const QList<MachineType>& machineTypes, const QList<Client>& clients);

    /// The first loaded type's name; the id itself when none matches; empty without a type.
    RowReference machineType(const Machine& machine) const;
    /// "-" without a client; the first loaded client's name, or the id itself.
    RowReference client(const Machine& machine) const;
    /// "-" without a location or a client, or when the client is not loaded; otherwise the
    /// description of that location among the client's locations, or the location id itself.
    RowReference location(const Machine& machine) const;

private:
    const Client* _client(const Machine& machine) const;

    QList<MachineType> _types;
    QList<Client> _clients;
    QHash<QString, qsizetype> _typeIndex;
    QHash<QString, qsizetype> _clientIndex;
};

} // namespace tournel
