#include "RefillsCsvExport.h"

#include "storage/CsvWriter.h"
#include "week/IsoWeek.h"

#include <QLocale>

namespace tournel::RefillsCsvExport {

namespace {

QString cell(const QString& text) { return textCell(text); }

} // namespace

QString textCell(const QString& text) {
    // A text that spreadsheet programs would run as a formula is kept as text.
    static const QString triggers = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && triggers.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QStringList header() {
    return {QStringLiteral("Week"),         QStringLiteral("Date"),         QStringLiteral("Operator"),
            QStringLiteral("Client"),       QStringLiteral("Address"),      QStringLiteral("Machine serial"),
            QStringLiteral("Machine type"), QStringLiteral("Location"),     QStringLiteral("Visit time"),
            QStringLiteral("Item"),         QStringLiteral("Category"),     QStringLiteral("Quantity"),
            QStringLiteral("Unit")};
}

QString quantityText(double quantity) {
    return QLocale::c().toString(quantity, 'g', QLocale::FloatingPointShortest);
}

QList<QStringList> records(const DailySummaryResponse& week, const RefillCategories& categories,
                           const QString& operatorId) {
    QList<QStringList> out;
    const QString weekText = weekLabel(week.year, week.weekNumber);
    for (const OperatorSummary& op : week.operators) {
        if (!operatorId.isEmpty() && op.operatorId != operatorId)
            continue;
        for (const DaySummary& day : op.days) {
            if (!day.clients)
                continue;
            for (const ClientVisits& client : *day.clients) {
                for (const MachineVisit& visit : client.visits) {
                    for (const RefillItem& item : visit.items) {
                        out.append({weekText, cell(day.date), cell(op.operatorName), cell(client.clientName),
                                    cell(client.clientAddress), cell(visit.machineSerial),
                                    cell(visit.machineTypeName), cell(visit.locationDescription),
                                    cell(visit.visitTime), cell(item.itemName),
                                    cell(categories.categoryNameOf(item.itemName)), quantityText(item.quantity),
                                    cell(item.unit)});
                    }
                }
            }
        }
    }
    return out;
}

bool writeWeek(const QString& path, const DailySummaryResponse& week, const RefillCategories& categories,
               const QString& operatorId, QString* error) {
    CsvWriter writer;
    writer.addRecord(header());
    for (const QStringList& r : records(week, categories, operatorId))
        writer.addRecord(r);
    return writer.writeTo(path, error);
}

} // namespace tournel::RefillsCsvExport
