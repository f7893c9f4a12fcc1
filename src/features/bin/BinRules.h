#pragma once

// The bin's pure rules: reading the server's time stamps, which operator devices still hold a
// deleted record (and so prevent its purge), the device lines and the deletion date text.

#include "model/BinItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tournel {

/// A time stamp of the server read as an instant, to the microsecond.
struct BinInstant {
    QDateTime time;         // to the millisecond, with the zone the text gave
    int microseconds = 0;   // the digits after the milliseconds, 0..999

    friend bool operator<(const BinInstant& a, const BinInstant& b) {
        const qint64 ma = a.time.toMSecsSinceEpoch(), mb = b.time.toMSecsSinceEpoch();
        return ma != mb ? ma < mb : a.microseconds < b.microseconds;
    }
};

namespace binrules {

/// Reads an ISO-8601 time ("2025-01-05T14:30:00Z", "…T16:30:00+02:00", fractions of any
/// length). The zone designator is honoured; a text without one is local time. Nothing for a
/// text that is not such a time.
std::optional<BinInstant> parseTime(const QString& text);

/// The devices that prevent the purge of `item`, in the order of `devices`: none when the item
/// says every device is synchronised or when its deletion time cannot be read; otherwise every
/// device whose last synchronisation is earlier than the deletion or cannot be read.
QList<SyncStatusEntry> blockingDevices(const BinItem& item, const QList<SyncStatusEntry>& devices);

/// Whole days from `from` to `now`; 0 when `from` is later (a device clock slightly ahead).
qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& now);

/// "{name} : {days} j", with the employee id when the name is empty; the name alone when the
/// last synchronisation cannot be read. The same in both languages.
QString deviceLine(const SyncStatusEntry& device, const QDateTime& now);
/// The device lines joined by line breaks.
QString deviceLines(const QList<SyncStatusEntry>& devices, const QDateTime& now);

/// "Jan 5, 2025 14:30" in local time with US English month names whatever the language; the
/// raw text when it cannot be read.
QString deletionDateText(const QString& deletedAt);

} // namespace binrules
} // namespace tournel
