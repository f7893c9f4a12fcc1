#pragma once

#include <QColor>
#include <QList>

namespace tournel {

/// The 15 operator colours shared by every planning view (primary shades of the Material
/// palette): an operator's colour is entry (position mod 15) of its position among the week's
/// operators.
const QList<QColor>& operatorColors();

/// Grey 500, for operators that are not in the list and other neutral marks.
QColor operatorGrey();

/// The colour of the operator at `position` among the operators; grey for a negative position.
QColor operatorColorAt(qsizetype position);

} // namespace tournel
