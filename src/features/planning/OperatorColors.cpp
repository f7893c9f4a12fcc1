#include "OperatorColors.h"

namespace tournel {

const QList<QColor>& operatorColors() {
    static const QList<QColor> colors = {
        QColor(0x21, 0x96, 0xF3),  // blue
        QColor(0x4C, 0xAF, 0x50),  // green
        QColor(0xFF, 0x98, 0x00),  // orange
        QColor(0x9C, 0x27, 0xB0),  // purple
        QColor(0x00, 0x96, 0x88),  // teal
        QColor(0xE9, 0x1E, 0x63),  // pink
        QColor(0x3F, 0x51, 0xB5),  // indigo
        QColor(0xFF, 0xC1, 0x07),  // amber
        QColor(0x00, 0xBC, 0xD4),  // cyan
        QColor(0xCD, 0xDC, 0x39),  // lime
        QColor(0xFF, 0x57, 0x22),  // deep orange
        QColor(0x03, 0xA9, 0xF4),  // light blue
        QColor(0x67, 0x3A, 0xB7),  // deep purple
        QColor(0x8B, 0xC3, 0x4A),  // light green
        QColor(0x79, 0x55, 0x48),  // brown
    };
    return colors;
}

QColor operatorGrey() {
    return QColor(0x9E, 0x9E, 0x9E);
}

QColor operatorColorAt(qsizetype position) {
    if (position < 0)
        return operatorGrey();
    const QList<QColor>& colors = operatorColors();
    return colors[position % colors.size()];
}

} // namespace tournel
