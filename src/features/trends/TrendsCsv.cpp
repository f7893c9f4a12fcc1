#include "TrendsCsv.h"

#include "RefillsCsvExport.h"
#include "storage/CsvWriter.h"
#include "week/IsoWeek.h"

#include <cmath>

namespace tournel::TrendsCsv {

namespace {

using RefillsCsvExport::textCell;

QStringList weekCells(const RefillWeek& w) {
    return {weekLabel(w.year, w.weekNumber), isoWeekMonday(w.year, w.weekNumber).toString(Qt::ISODate)};
}

/// A sum of real quantities without the noise of binary fractions (0.1 + 0.2 is written 0.3).
QString number(double value) {
    return RefillsCsvExport::quantityText(std::round(value * 1e6) / 1e6);
}

QString percent(const VisitCount& c) {
    const std::optional<double> r = c.ratio();
    return r ? QString::number(*r * 100.0, 'f', 1) : QString();
}

} // namespace

QList<QStringList> visits(const TrendsAggregation& trends) {
    QList<QStringList> out{{QStringLiteral("Week"), QStringLiteral("Week start"), QStringLiteral("Operator ID"),
                            QStringLiteral("Operator"), QStringLiteral("Planned machines"),
                            QStringLiteral("Visited machines"), QStringLiteral("Visited %")}};
    const bool withTotal = trends.operatorFilter().isEmpty();
    for (qsizetype i = 0; i < trends.weeks().size(); ++i) {
        const QStringList week = weekCells(trends.weeks()[i]);
        if (trends.isGap(int(i))) {
            out.append(week + QStringList{QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        for (const auto& line : trends.operatorLines()) {
            if (const auto& c = line.weeks[i])
                out.append(week + QStringList{textCell(line.operatorId), textCell(line.operatorName),
                                              QString::number(c->planned), QString::number(c->visited),
                                              percent(*c)});
        }
        if (withTotal && trends.totals()[i]) {
            const VisitCount& t = *trends.totals()[i];
            out.append(week + QStringList{QString(), QStringLiteral("Total"), QString::number(t.planned),
                                          QString::number(t.visited), percent(t)});
        }
    }
    return out;
}

QList<QStringList> quantities(const TrendsAggregation& trends, const QString& unit) {
    QList<QStringList> out{{QStringLiteral("Week"), QStringLiteral("Week start"), QStringLiteral("Unit"),
                            QStringLiteral("Category"), QStringLiteral("Quantity")}};
    const TrendsAggregation::UnitSeries* series = trends.unit(unit);
    const QString unitText = textCell(series ? series->unit : unit);
    for (qsizetype i = 0; i < trends.weeks().size(); ++i) {
        const QStringList week = weekCells(trends.weeks()[i]);
        if (trends.isGap(int(i)) || !series) {
            out.append(week + QStringList{unitText, QString(), QString()});
            continue;
        }
        for (const auto& category : series->categories)
            out.append(week + QStringList{unitText, textCell(category.name), number(category.weeks[i].value_or(0.0))});
    }
    return out;
}

QList<QStringList> topMachines(const TrendsAggregation& trends) {
    QList<QStringList> out{{QStringLiteral("Rank"), QStringLiteral("Machine serial"), QStringLiteral("Machine type"),
                            QStringLiteral("Client"), QStringLiteral("Refills"), QStringLiteral("Visits"),
                            QStringLiteral("Last visit week")}};
    int rank = 0;
    for (const auto& m : trends.topMachines()) {
        const RefillWeek last = trends.weeks().value(m.lastWeek);
        out.append({QString::number(++rank), textCell(m.serial), textCell(m.typeName), textCell(m.clientName),
                    QString::number(m.refills), QString::number(m.visits), weekLabel(last.year, last.weekNumber)});
    }
    return out;
}

QList<QStringList> staleMachines(const QList<TrendsAggregation::StaleMachine>& rows) {
    QList<QStringList> out{{QStringLiteral("Machine serial"), QStringLiteral("Machine type"), QStringLiteral("Client"),
                            QStringLiteral("Weeks since last visit")}};
    for (const auto& r : rows)
        out.append({textCell(r.serial), textCell(r.typeName), textCell(r.clientName),
                    r.weeksSinceLastVisit ? QString::number(*r.weeksSinceLastVisit) : QStringLiteral("never in range")});
    return out;
}

bool write(const QString& path, const QList<QStringList>& records, QString* error) {
    CsvWriter writer;
    for (const QStringList& r : records)
        writer.addRecord(r);
    return writer.writeTo(path, error);
}

} // namespace tournel::TrendsCsv
