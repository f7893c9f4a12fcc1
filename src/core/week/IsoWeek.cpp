#include "week/IsoWeek.h"

namespace tournel {

IsoWeek isoWeekOf(QDate date) {
    const int year = date.year();
    const int w = (date.dayOfYear() - date.dayOfWeek() + 10) / 7;
    if (w < 1)
        return {year - 1, isoWeeksInYear(year - 1)};
    if (w > isoWeeksInYear(year))
        return {year + 1, 1};
    return {year, w};
}

int isoWeeksInYear(int year) {
    // 53 when 1 January is a Thursday, or a Wednesday in a leap year.
    const int jan1 = QDate(year, 1, 1).dayOfWeek();
    if (jan1 == Qt::Thursday)
        return 53;
    if (jan1 == Qt::Wednesday && QDate::isLeapYear(year))
        return 53;
    return 52;
}

QDate isoWeekMonday(int year, int week) {
    const QDate jan1(year, 1, 1);
    const int toThursday = ((4 - jan1.dayOfWeek()) % 7 + 7) % 7;
    const QDate mondayOfWeek1 = jan1.addDays(toThursday - 3);
    return mondayOfWeek1.addDays(qint64(week - 1) * 7);
}

IsoWeek currentPlanningWeek(std::optional<QDate> today) {
    return isoWeekOf(today.value_or(QDate::currentDate()));
}

IsoWeek previousPlanningWeek(int year, int week) {
    if (week <= 1)
        return {year - 1, isoWeeksInYear(year - 1)};
    return {year, week - 1};
}

IsoWeek nextPlanningWeek(int year, int week) {
    if (week >= isoWeeksInYear(year))
        return {year + 1, 1};
    return {year, week + 1};
}

QString weekLabel(int year, int week) {
    return QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
}

QString weekDateRange(int year, int week, const QLocale& locale) {
    const QDate monday = isoWeekMonday(year, week);
    const QString pattern = QStringLiteral("d MMM");
    return locale.toString(monday, pattern) + QStringLiteral(" - ")
           + locale.toString(monday.addDays(6), pattern);
}

} // namespace tournel
