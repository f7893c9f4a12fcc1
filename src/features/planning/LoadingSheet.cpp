/*
 * Builds one operator's loading sheet from a planning snapshot and prints it to PDF.
 * `makeLoadingSheet` resolves names, quantities, totals and stops into plain texts, so
 * `writeLoadingSheetPdf` only lays those texts out in order: title and headings, a table per
 * section, then the numbered client list.
 */
#include "LoadingSheet.h"

#include "VanStockRules.h"
#include "week/IsoWeek.h"

#include "SheetPdfWriter.h"

#include <QCoreApplication>
#include <QHash>

namespace tournel {

LoadingSheet makeLoadingSheet(const PlanningState& state, const QString& operatorId,
                              const QList<Category>& categories, const QList<Item>& items,
                              const QLocale& locale) {
    LoadingSheet sheet;
    sheet.weekLabel = weekLabel(state.week());
    sheet.dateRange = weekDateRange(state.week(), locale);
    // The loop does not stop at a match, so the last operator with this id wins; with none the
    // name stays empty.
    for (const Operator& op : state.operators())
        if (op.employeeId == operatorId)
            sheet.operatorName = op.name;
    const RouteModel* route = state.getRouteForOperator(operatorId);
    // Without a route the sheet keeps only its week label, dates and operator name, so the PDF
    // shows its empty-stock and no-client messages.
    if (!route)
        return sheet;

    const OperatorStock stock = OperatorStock::fromStored(route->vanStock);
    const QList<StockSection> sections = stockSections(categories, items, stock, true);
    for (const StockSection& section : sections) {
        LoadingSheet::Section out{section.category.categoryName, {}};
        for (const Item& item : section.items) {
            const double q = stock.quantity(item.itemId);
            // Only quantities above zero become lines, and a category left with no line is not
            // added at all.
            if (q > 0)
                out.lines.append({item.name, shortestDecimal(q), item.unit, formatTotal(q, item)});
        }
        if (!out.lines.isEmpty())
            sheet.sections.append(out);
    }
    LoadingSheet::Section other{QCoreApplication::translate("LoadingSheet", "Other"), {}};
    // The items returned by `keptItemIds` for these sections and this stock go under the
    // translated "Other" heading.
    for (const QString& itemId : keptItemIds(sections, stock)) {
        const double q = stock.quantity(itemId);
        const Item* known = nullptr;
        for (const Item& item : items)
            if (item.itemId == itemId)
                known = &item;
        // An item missing from `items` is still printed, under its id, with no unit and "-" as
        // total.
        if (known)
            other.lines.append({known->name, shortestDecimal(q), known->unit, formatTotal(q, *known)});
        else
            other.lines.append({itemId, shortestDecimal(q), QString(), QStringLiteral("-")});
    }
    if (!other.lines.isEmpty())
        sheet.sections.append(other);

    // Stops keep the order of the route's client ids; a client the state does not know shows its
    // id and no address.
    for (const QString& clientId : route->clientIds) {
        if (const Client* client = state.clientById(clientId))
            sheet.stops.append({client->name, client->address});
        else
            sheet.stops.append({clientId, QString()});
    }
    return sheet;
}

bool writeLoadingSheetPdf(const LoadingSheet& sheet, const QString& path) {
    SheetPdfWriter pdf;
    // The document's title joins the translated name, week label and operator name; when `begin`
    // fails nothing is written and false is returned.
    if (!pdf.begin(path, QCoreApplication::translate("LoadingSheet", "Loading sheet") + u' ' + sheet.weekLabel + u' ' + sheet.operatorName))
        return false;
    pdf.title(QCoreApplication::translate("LoadingSheet", "Loading sheet"));
    pdf.heading(sheet.weekLabel + QStringLiteral("  ·  ") + sheet.dateRange);
    pdf.heading(QCoreApplication::translate("LoadingSheet", "Operator:") + u' ' + sheet.operatorName);
    pdf.space();

    // Columns: item, quantity, unit, total.
    const QList<SheetPdfWriter::Column> columns = {{0, 0.55}, {0.55, 0.68, true}, {0.72, 0.80}, {0.80, 1, true}};
    // An empty stock still gives a sheet, with one line saying so in place of the tables.
    if (sheet.sections.isEmpty()) {
        pdf.line(QCoreApplication::translate("LoadingSheet", "No van stock recorded for this week."));
        pdf.space();
    }
    for (const LoadingSheet::Section& section : sheet.sections) {
        pdf.keepTogether(3);
        pdf.heading(section.title);
        pdf.row(columns, {QCoreApplication::translate("LoadingSheet", "Ingredient"), QCoreApplication::translate("LoadingSheet", "Quantity"), QCoreApplication::translate("LoadingSheet", "Unit"), QCoreApplication::translate("LoadingSheet", "Total")}, SheetPdfWriter::Style::Bold);
        pdf.rule();
        for (const LoadingSheet::Line& line : section.lines)
            pdf.row(columns, {line.name, line.quantity, line.unit, line.total});
        pdf.space();
    }

    pdf.keepTogether(3);
    pdf.heading(QCoreApplication::translate("LoadingSheet", "Clients of the week"));
    if (sheet.stops.isEmpty())
        pdf.line(QCoreApplication::translate("LoadingSheet", "No client on this route."));
    // Stops are numbered from 1 in route order; the address line is printed only when the address
    // is not empty.
    int n = 1;
    for (const LoadingSheet::Stop& stop : sheet.stops) {
        pdf.keepTogether(2);
        pdf.line(QString::number(n++) + QStringLiteral(". ") + stop.name, SheetPdfWriter::Style::Bold);
        if (!stop.address.isEmpty())
            pdf.line(stop.address, SheetPdfWriter::Style::Body, 0.05);
    }
    // The result of `end` is the function's result.
    return pdf.end();
}

} // namespace tournel
