#pragma once

// Weekly refill summaries: for every operator and day, the clients of the day, the machine
// visits at each client and the items put into each machine. Read-only snapshots.
//
// Every key is tolerant of absence: a missing or null key reads as its default (0, empty
// text, empty list). A value of another JSON type is still a format error, and integers
// reject 2.0 and 1e3. `toJson` writes the same keys in the same order, so a summary stored
// as JSON reads back equal.

#include "model/JsonFwd.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

namespace tournel {

/// A week of the refills history: ISO week-numbering year and week number. Its text form is
/// "2025-W7" (no leading zeros). Weeks order by year, then week number.
struct RefillWeek {
    int year = 0;
    int weekNumber = 0;

    QString toString() const {
        return QStringLiteral("%1-W%2").arg(year).arg(weekNumber);
    }
    friend bool operator==(const RefillWeek&, const RefillWeek&) = default;
    friend auto operator<=>(const RefillWeek&, const RefillWeek&) = default;
};

inline size_t qHash(const RefillWeek& w, size_t seed = 0) noexcept {
    return qHashMulti(seed, w.year, w.weekNumber);
}

/// One refilled item. `quantity` accepts integers and reals (12 reads as 12.0).
struct RefillItem {
    QString itemName;
    double quantity = 0.0;
    QString unit;

    static RefillItem fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const RefillItem&, const RefillItem&) = default;
};

/// One visit of one machine.
struct MachineVisit {
    QString visitId;
    QString machineSerial;
    QString machineTypeName;
    QString locationDescription;
    QString visitTime;  // ISO 8601, as sent
    QList<RefillItem> items;

    static MachineVisit fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const MachineVisit&, const MachineVisit&) = default;
};

/// One client on one day.
struct ClientVisits {
    QString clientId;
    QString clientName;
    QString clientAddress;
    int totalMachines = 0;  // machines to visit that day
    QList<MachineVisit> visits;

    static ClientVisits fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const ClientVisits&, const ClientVisits&) = default;
};

/// One operator's day. An absent clients list is different from an empty one and is
/// written back as null.
struct DaySummary {
    QString date;
    int dayOfWeek = 0;  // 0 = Monday
    int plannedMachines = 0;
    int visitedMachines = 0;
    std::optional<QList<ClientVisits>> clients;

    static DaySummary fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const DaySummary&, const DaySummary&) = default;
};

/// One operator's week.
struct OperatorSummary {
    QString operatorId;
    QString operatorName;
    QList<DaySummary> days;

    static OperatorSummary fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const OperatorSummary&, const OperatorSummary&) = default;
};

/// The refill summary of one ISO week.
struct DailySummaryResponse {
    int year = 0;
    int weekNumber = 0;
    QString weekStartDate;  // as sent, never interpreted
    QList<OperatorSummary> operators;

    static DailySummaryResponse fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const DailySummaryResponse&, const DailySummaryResponse&) = default;
};

/// The answer of the batch operation: several weekly summaries.
struct DailySummaryBatchResponse {
    QList<DailySummaryResponse> weeks;

    static DailySummaryBatchResponse fromJson(const json::Object& o);
    json::Ordered toJson() const;
    friend bool operator==(const DailySummaryBatchResponse&, const DailySummaryBatchResponse&) = default;
};

} // namespace tournel
