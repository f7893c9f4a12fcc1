#include "RefillFormat.h"

#include "l10n/AppSharedLocalizations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tournel::RefillFormat {

namespace {

QDate parseDate(const QString& text) {
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    return d;
}

} // namespace

QString quantity(double q, const QString& unit) {
    QString u = unit;
    if (unit.toLower() == QLatin1String("g") && q >= 1000) {
        q /= 1000;
        u = QStringLiteral("kg");
    }
    const QString number = q == std::trunc(q) ? QLocale::c().toString(q, 'f', 0) : QLocale::c().toString(q, 'f', 1);
    return number + QLatin1Char(' ') + u;
}

QString dayName(int dayOfWeek) {
    return AppSharedLocalizations::dayNames().value(dayOfWeek);
}

QString dayTitle(int dayOfWeek, const QString& date) {
    const QDate d = parseDate(date);
    return dayName(dayOfWeek) + QLatin1Char(' ') + (d.isValid() ? d.toString(QStringLiteral("dd/MM")) : date);
}

QString longDate(const QString& date) {
    const QDate d = parseDate(date);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : date;
}

QString visitTime(const QString& text) {
    if (text.isEmpty())
        return {};
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (t.isValid())
        return t.toLocalTime().toString(QStringLiteral("HH:mm"));
    return text.left(5);
}

QString ratioColor(int done, int planned) {
    if (planned == 0)
        return QStringLiteral("#EEEEEE");
    const double ratio = double(done) / double(planned);
    if (ratio >= 1)
        return QStringLiteral("#C8E6C9");
    if (ratio >= 0.5)
        return QStringLiteral("#FFE0B2");
    return QStringLiteral("#FFCDD2");
}

QList<ItemGroup> groupItems(const QList<RefillItem>& items, const RefillCategories& categories) {
    QList<ItemGroup> groups;
    for (const RefillItem& item : items) {
        QString key = categories.categoryIdOf(item.itemName);
        if (key.isEmpty())
            key = uncategorizedKey;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const ItemGroup& g) { return g.key == key; });
        if (it == groups.end()) {
            ItemGroup g;
            g.key = key;
            if (const Category* c = categories.category(key)) {
                g.icon = c->categoryIcon;
                g.name = c->categoryName;
            } else {
                g.name = uncategorizedName();
            }
            groups.append(g);
            it = groups.end() - 1;
        }
        it->items.append(item);
    }
    auto sortName = [&](const ItemGroup& g) {
        const Category* c = categories.category(g.key);
        return c ? c->categoryName : g.key;
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const ItemGroup& a, const ItemGroup& b) {
        const bool aLast = a.key == uncategorizedKey, bLast = b.key == uncategorizedKey;
        if (aLast != bLast)
            return bLast;
        return QString::compare(sortName(a), sortName(b), Qt::CaseSensitive) < 0;
    });
    return groups;
}

} // namespace tournel::RefillFormat
