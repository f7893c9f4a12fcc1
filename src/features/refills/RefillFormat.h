#pragma once

// The display rules of the refills history: quantities, day titles, dates, visit times, the
// colour of a visit ratio, and items grouped by category.

#include "RefillCategories.h"
#include "model/RefillSummary.h"

#include <QList>
#include <QString>

namespace tournel::RefillFormat {

/// "250 g", "1 kg" (1000 g and more in kilograms), "1.5 kg", "999.5 g", "2 L"; one decimal
/// place at most; an empty unit leaves the trailing space.
QString quantity(double quantity, const QString& unit);

/// "Monday" … "Sunday" for 0 … 6 (translated); empty for any other value.
QString dayName(int dayOfWeek);
/// The day name, a space and the date as dd/MM; an unparseable date is shown as received.
QString dayTitle(int dayOfWeek, const QString& date);
/// The date as dd/MM/yyyy, or as received when it cannot be parsed.
QString longDate(const QString& date);
/// The visit time converted to local time as HH:mm; empty for an empty text; otherwise, when it
/// cannot be parsed, its first five characters.
QString visitTime(const QString& visitTime);

/// Colour of a done/planned ratio: light grey with nothing planned, then light green (≥ 1),
/// light orange (≥ 0.5) or light red.
QString ratioColor(int done, int planned);

/// One category group of a visit's items.
struct ItemGroup {
    QString key;   // category id, or "_uncategorized"
    QString icon;  // the category's emoji; empty when the category is unknown
    QString name;  // the category's name, or "Uncategorized" (translated)
    QList<RefillItem> items;
};

/// Items grouped by the category of their name, in item order within a group; groups sorted by
/// name (plain character-code order), "_uncategorized" last.
QList<ItemGroup> groupItems(const QList<RefillItem>& items, const RefillCategories& categories);

} // namespace tournel::RefillFormat
