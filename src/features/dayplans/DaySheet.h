#pragma once

// The printed day sheets: one page per operator and day with stops, for the van.

#include "DayRoute.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace tournel {

struct DaySheetPage {
    QString operatorName;
    QDate date;
    std::optional<Depot> depot;
    DayTiming timing;
    QList<DayStop> stops; ///< in the drive's order
};

/// Writes the pages into one PDF (the same writer as the loading sheet), each on a page of its
/// own; false when the file cannot be written. Texts in the interface language, dates in
/// `locale`'s.
bool writeDaySheetsPdf(const QList<DaySheetPage>& pages, const QString& path, const QLocale& locale = QLocale());

} // namespace tournel
