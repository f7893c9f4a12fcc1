#include "LoadingSheet.h"

#include "VanStockRules.h"
#include "week/IsoWeek.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tournel {

LoadingSheet makeLoadingSheet(const PlanningState& state, const QString& operatorId,
                              const QList<Category>& categories, const QList<Item>& items,
                              const QLocale& locale) {
    LoadingSheet sheet;
    sheet.weekLabel = weekLabel(state.week());
    sheet.dateRange = weekDateRange(state.week(), locale);
    for (const Operator& op : state.operators())
        if (op.employeeId == operatorId)
            sheet.operatorName = op.name;
    const RouteModel* route = state.getRouteForOperator(operatorId);
    if (!route)
        return sheet;

    const OperatorStock stock = OperatorStock::fromStored(route->vanStock);
    const QList<StockSection> sections = stockSections(categories, items, stock, true);
    for (const StockSection& section : sections) {
        LoadingSheet::Section out{section.category.categoryName, {}};
        for (const Item& item : section.items) {
            const double q = stock.quantity(item.itemId);
            if (q > 0)
                out.lines.append({item.name, shortestDecimal(q), item.unit, formatTotal(q, item)});
        }
        if (!out.lines.isEmpty())
            sheet.sections.append(out);
    }
    LoadingSheet::Section other{QCoreApplication::translate("LoadingSheet", "Other"), {}};
    for (const QString& itemId : keptItemIds(sections, stock)) {
        const double q = stock.quantity(itemId);
        const Item* known = nullptr;
        for (const Item& item : items)
            if (item.itemId == itemId)
                known = &item;
        if (known)
            other.lines.append({known->name, shortestDecimal(q), known->unit, formatTotal(q, *known)});
        else
            other.lines.append({itemId, shortestDecimal(q), QString(), QStringLiteral("-")});
    }
    if (!other.lines.isEmpty())
        sheet.sections.append(other);

    for (const QString& clientId : route->clientIds) {
        if (const Client* client = state.clientById(clientId))
            sheet.stops.append({client->name, client->address});
        else
            sheet.stops.append({clientId, QString()});
    }
    return sheet;
}

bool writeLoadingSheetPdf(const LoadingSheet& sheet, const QString& path) {
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();

    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QCoreApplication::translate("LoadingSheet", "Loading sheet") + u' ' + sheet.weekLabel + u' ' + sheet.operatorName);
    writer.setCreator(QStringLiteral("Tournel"));

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRect page = painter.viewport();
    const int width = page.width();
    int y = 0;

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPointSizeF(18);
    title.setBold(true);
    QFont heading = title;
    heading.setPointSizeF(12);
    QFont body = title;
    body.setPointSizeF(10);
    body.setBold(false);
    QFont bold = body;
    bold.setBold(true);

    const auto lineHeight = [&](const QFont& font) { return QFontMetrics(font, &writer).height(); };
    const auto newPageIfNeeded = [&](int needed) {
        if (y + needed > page.height()) {
            writer.newPage();
            y = 0;
        }
    };
    const auto text = [&](const QFont& font, int x, int w, const QString& s, int flags = Qt::AlignLeft) {
        painter.setFont(font);
        painter.drawText(QRect(x, y, w, lineHeight(font)), flags | Qt::AlignVCenter,
                         QFontMetrics(font, &writer).elidedText(s, Qt::ElideRight, w));
    };

    text(title, 0, width, QCoreApplication::translate("LoadingSheet", "Loading sheet"));
    y += lineHeight(title);
    text(heading, 0, width, sheet.weekLabel + QStringLiteral("  ·  ") + sheet.dateRange);
    y += lineHeight(heading);
    text(heading, 0, width, QCoreApplication::translate("LoadingSheet", "Operator:") + u' ' + sheet.operatorName);
    y += lineHeight(heading) * 2;

    // Columns: item, quantity, unit, total.
    const int cQty = width * 55 / 100, cUnit = width * 70 / 100, cTotal = width * 80 / 100;
    if (sheet.sections.isEmpty()) {
        text(body, 0, width, QCoreApplication::translate("LoadingSheet", "No van stock recorded for this week."));
        y += lineHeight(body) * 2;
    }
    for (const LoadingSheet::Section& section : sheet.sections) {
        newPageIfNeeded(lineHeight(heading) + 2 * lineHeight(body));
        text(heading, 0, width, section.title);
        y += lineHeight(heading);
        text(bold, 0, cQty, QCoreApplication::translate("LoadingSheet", "Ingredient"));
        text(bold, cQty, cUnit - cQty - 20, QCoreApplication::translate("LoadingSheet", "Quantity"), Qt::AlignRight);
        text(bold, cUnit + 20, cTotal - cUnit - 20, QCoreApplication::translate("LoadingSheet", "Unit"));
        text(bold, cTotal, width - cTotal, QCoreApplication::translate("LoadingSheet", "Total"), Qt::AlignRight);
        y += lineHeight(bold);
        painter.drawLine(0, y, width, y);
        for (const LoadingSheet::Line& line : section.lines) {
            newPageIfNeeded(lineHeight(body));
            text(body, 0, cQty, line.name);
            text(body, cQty, cUnit - cQty - 20, line.quantity, Qt::AlignRight);
            text(body, cUnit + 20, cTotal - cUnit - 20, line.unit);
            text(body, cTotal, width - cTotal, line.total, Qt::AlignRight);
            y += lineHeight(body);
        }
        y += lineHeight(body);
    }

    newPageIfNeeded(lineHeight(heading) * 2);
    text(heading, 0, width, QCoreApplication::translate("LoadingSheet", "Clients of the week"));
    y += lineHeight(heading);
    if (sheet.stops.isEmpty()) {
        text(body, 0, width, QCoreApplication::translate("LoadingSheet", "No client on this route."));
        y += lineHeight(body);
    }
    int n = 1;
    for (const LoadingSheet::Stop& stop : sheet.stops) {
        newPageIfNeeded(lineHeight(body) * 2);
        text(bold, 0, width, QString::number(n++) + QStringLiteral(". ") + stop.name);
        y += lineHeight(bold);
        if (!stop.address.isEmpty()) {
            text(body, width / 20, width - width / 20, stop.address);
            y += lineHeight(body);
        }
    }
    return painter.end();
}

} // namespace tournel
