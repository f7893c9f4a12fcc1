/*
 * Renders the day sheet pages into one PDF through SheetPdfWriter: begin, then for each page a new
 * page, a header, one table row per stop with its detail lines, and the day's totals, then end.
 * Each page's distances and times come from scheduleDay run on that page's own stops, depot and
 * timing. Labels go through translate, while the date uses the given locale.
 */
#include "DaySheet.h"

#include "SheetPdfWriter.h"

#include <QCoreApplication>

namespace tournel {

bool writeDaySheetsPdf(const QList<DaySheetPage>& pages, const QString& path, const QLocale& locale) {
    SheetPdfWriter pdf;
    // When the file cannot be opened nothing is written and false is returned.
    if (!pdf.begin(path, QCoreApplication::translate("DaySheet", "Day sheets")))
        return false;
    // Columns: number, client, machines, km, cumulative km, arrival.
    const QList<SheetPdfWriter::Column> columns = {{0, 0.05, true}, {0.07, 0.52},       {0.52, 0.64, true},
                                                   {0.64, 0.76, true}, {0.76, 0.88, true}, {0.88, 1, true}};
    for (const DaySheetPage& page : pages) {
        pdf.newPage();
        // scheduleDay yields one leg per stop, so schedule.legs[i] stays in step with
        // page.stops[i].
        const DaySchedule schedule = scheduleDay(page.stops, page.depot, page.timing);
        pdf.title(QCoreApplication::translate("DaySheet", "Day sheet") + QStringLiteral(" · ") + page.operatorName);
        pdf.heading(locale.toString(page.date, QStringLiteral("dddd d MMMM yyyy")));
        if (page.depot)
            pdf.line(QCoreApplication::translate("DaySheet", "Depot: %1 (%2, %3), leaving at %4")
                         .arg(page.depot->name.isEmpty() ? QCoreApplication::translate("DaySheet", "Depot") : page.depot->name,
                              QString::number(page.depot->latitude, 'f', 5), QString::number(page.depot->longitude, 'f', 5),
                              clockText(page.timing.startMinutes)));
        else
            pdf.line(QCoreApplication::translate("DaySheet", "No depot: open route starting at %1 at the first stop").arg(clockText(page.timing.startMinutes)));
        pdf.space(0.5);
        pdf.row(columns, {QCoreApplication::translate("DaySheet", "No."), QCoreApplication::translate("DaySheet", "Client"), QCoreApplication::translate("DaySheet", "Machines"), QCoreApplication::translate("DaySheet", "Leg km"), QCoreApplication::translate("DaySheet", "Total km"), QCoreApplication::translate("DaySheet", "Arrival")},
                SheetPdfWriter::Style::Bold);
        pdf.rule();
        for (qsizetype i = 0; i < page.stops.size(); ++i) {
            const DayStop& stop = page.stops[i];
            const DaySchedule::Leg& leg = schedule.legs[i];
            QStringList lines;
            for (const DayStop::MachineLine& m : stop.machines)
                lines << (m.type.isEmpty() ? m.serial : m.type + QStringLiteral(" · ") + m.serial);
            // Reserves three lines for the stop's row, address and phone, even when address or
            // phone are empty, plus one line per machine.
            pdf.keepTogether(3 + int(lines.size()));
            pdf.row(columns,
                    {QString::number(i + 1), stop.name + (stop.twice ? QStringLiteral("  ×2") : QString()),
                     QString::number(stop.machines.size()), kmText(leg.legKm), kmText(leg.cumulativeKm),
                     clockText(leg.arrivalMinutes)},
                    SheetPdfWriter::Style::Bold);
            if (!stop.address.isEmpty())
                pdf.line(stop.address, SheetPdfWriter::Style::Body, 0.07);
            if (!stop.phone.isEmpty())
                pdf.line(QCoreApplication::translate("DaySheet", "Phone: %1").arg(stop.phone), SheetPdfWriter::Style::Body, 0.07);
            for (const QString& l : lines)
                pdf.line(l, SheetPdfWriter::Style::Muted, 0.07);
        }
        pdf.rule();
        pdf.space(0.5);
        // The return leg is printed only with a depot; the total line is always printed.
        if (page.depot)
            pdf.line(QCoreApplication::translate("DaySheet", "Back to the depot: %1 km, at %2").arg(kmText(schedule.returnKm), clockText(schedule.endMinutes)));
        pdf.line(QCoreApplication::translate("DaySheet", "Total: %1 km, %2").arg(kmText(schedule.totalKm), durationText(schedule.totalMinutes)),
                 SheetPdfWriter::Style::Bold);
    }
    // Whether the file was written is decided by end().
    return pdf.end();
}

} // namespace tournel
