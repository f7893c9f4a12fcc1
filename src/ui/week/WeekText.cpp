/*
 * Thin QML wrappers over the IsoWeek helpers; dateRange formats with the current default QLocale.
 */
#include "week/WeekText.h"

#include "week/IsoWeek.h"

#include <QLocale>

namespace tournel {

QString WeekText::label(int year, int week) const {
    return weekLabel(year, week);
}

QString WeekText::dateRange(int year, int week) const {
    return weekDateRange(year, week, QLocale());
}

} // namespace tournel
