#include "display/VisitFrequencyMarks.h"

namespace tournel {

QList<DayMark> visitFrequencyMarks(const QList<int>& selectedDays, const QStringList& dayLetters) {
    QList<DayMark> marks;
    if (selectedDays.isEmpty())
        return marks;
    for (int day = 0; day < 7; ++day) {
        DayMark mark;
        mark.selected = selectedDays.contains(day);
        mark.landmark = day == 2 || day == 5;
        if (mark.landmark)
            mark.text = dayLetters.value(day).left(1);
        else
            mark.text = mark.selected ? QStringLiteral("●") : QStringLiteral("○");
        marks.append(mark);
    }
    return marks;
}

} // namespace tournel
