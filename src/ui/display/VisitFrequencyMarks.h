#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tournel {

/// One of the seven marks of the compact week display of a visit frequency.
struct DayMark {
    QString text;       ///< the landmark letter, "●" (selected) or "○"
    bool selected = false;
    bool landmark = false;  ///< Wednesday and Saturday always show a letter
    friend bool operator==(const DayMark&, const DayMark&) = default;
};

/// Marks Monday to Sunday for the selected days (0 = Monday). Wednesday and Saturday show the
/// first character of their day letter; the other days a filled or an empty dot. No days
/// selected gives no marks (the display then shows "-").
QList<DayMark> visitFrequencyMarks(const QList<int>& selectedDays, const QStringList& dayLetters);

} // namespace tournel
