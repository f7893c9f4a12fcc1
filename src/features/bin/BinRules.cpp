/*
 * Reads the server's ISO-8601 time stamps to the microsecond and builds the bin's purge rules and
 * texts on that reading. blockingDevices compares each device's last synchronisation with the
 * item's deletion time through BinInstant's ordering. The device and date texts use the same
 * reading, so an unreadable stamp gives the name alone, the raw text or a blocking device.
 */
#include "BinRules.h"

#include <QLocale>
#include <QRegularExpression>

namespace tournel::binrules {

std::optional<BinInstant> parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    BinInstant instant;
    instant.time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!instant.time.isValid())
        return std::nullopt;
    // Qt keeps milliseconds; the next three digits of a longer fraction order two times that
    // fall within the same millisecond.
    static const QRegularExpression fraction(QStringLiteral(R"(\d:\d\d[.,]\d{3}(\d{1,3}))"));
    // For "14:30:00.123456Z" the regex captures "456" after the "123" milliseconds. A shorter tail
    // is padded on the right, so ".12345" captures "45", which becomes "450": 0.12345 s is 123 ms
    // plus 450 µs.
    if (const auto m = fraction.match(trimmed); m.hasMatch())
        instant.microseconds = m.captured(1).leftJustified(3, QLatin1Char('0')).toInt();
    return instant;
}

QList<SyncStatusEntry> blockingDevices(const BinItem& item, const QList<SyncStatusEntry>& devices) {
    if (item.allDevicesSynced)
        return {};
    const auto deletedAt = parseTime(item.deletedAt);
    if (!deletedAt)
        return {};
    QList<SyncStatusEntry> blocking;
    for (const SyncStatusEntry& device : devices) {
        const auto lastSync = parseTime(device.lastSyncAt);
        // An unreadable last synchronisation blocks, and so does one strictly earlier. A
        // synchronisation at exactly the deletion instant (same milliseconds and microseconds)
        // does not block.
        if (!lastSync || *lastSync < *deletedAt)
            blocking.append(device);
    }
    return blocking;
}

qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& now) {
    const qint64 ms = from.msecsTo(now);
    // Integer division truncates, so 36 hours (129 600 000 ms) gives 1 day.
    return ms <= 0 ? 0 : ms / (24LL * 3600 * 1000);
}

QString deviceLine(const SyncStatusEntry& device, const QDateTime& now) {
    const QString name = device.employeeName.isEmpty() ? device.employeeId : device.employeeName;
    const auto lastSync = parseTime(device.lastSyncAt);
    if (!lastSync)
        return name;
    return QStringLiteral("%1 : %2 j").arg(name).arg(wholeDaysBetween(lastSync->time, now));
}

QString deviceLines(const QList<SyncStatusEntry>& devices, const QDateTime& now) {
    QStringList lines;
    for (const SyncStatusEntry& device : devices)
        lines << deviceLine(device, now);
    return lines.join(QLatin1Char('\n'));
}

QString deletionDateText(const QString& deletedAt) {
    const auto time = parseTime(deletedAt);
    if (!time)
        return deletedAt;
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(time->time.toLocalTime(), QStringLiteral("MMM d, yyyy HH:mm"));
}

} // namespace tournel::binrules
