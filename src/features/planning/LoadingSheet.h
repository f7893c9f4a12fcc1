#pragma once

// The printable loading sheet of one operator for one week: what to load into the van, grouped
// by category, and the week's clients in route order.

#include "PlanningState.h"
#include "model/Records.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace tournel {

struct LoadingSheet {
    struct Line {
        QString name;
        QString quantity;  ///< shortest decimal form
        QString unit;
        QString total;     ///< as the stock form shows it
    };
    struct Section {
        QString title;
        QList<Line> lines;
    };
    struct Stop {
        QString name;
        QString address;
    };
    QString weekLabel;   ///< 2026-W51
    QString dateRange;   ///< 14 Dec - 20 Dec, in the interface language
    QString operatorName;
    QList<Section> sections;
    QList<Stop> stops;
};

/// The sheet of an operator's route in `state`: its stored van stock grouped by category (items
/// without a known category under "Other"), and its clients in route order. Texts in the
/// interface language.
LoadingSheet makeLoadingSheet(const PlanningState& state, const QString& operatorId,
                              const QList<Category>& categories, const QList<Item>& items,
                              const QLocale& locale = QLocale());

/// Writes the sheet as an A4 PDF; false when the file cannot be written.
bool writeLoadingSheetPdf(const LoadingSheet& sheet, const QString& path);

} // namespace tournel
