#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// Contrast of colours as WCAG 2.1 measures it, and the colour of a text made readable on a
/// background. Colours with an alpha are first laid over what they are drawn on.
namespace contrast {

/// Body text needs 4.5:1 against its background; large text (18 pt, or 14 pt bold) and icons 3:1.
inline constexpr double kBodyText = 4.5;
inline constexpr double kLargeTextAndIcons = 3.0;

/// `top` laid over `below` (which is taken as opaque).
QColor over(const QColor& top, const QColor& below);
/// Relative luminance of an opaque colour (0 black ... 1 white).
double luminance(const QColor& color);
/// (lighter + 0.05) / (darker + 0.05), from 1 to 21; `foreground` is laid over `background`.
double ratio(const QColor& foreground, const QColor& background);
/// `color` itself when it reaches `minimum` against `background`; otherwise the nearest shade
/// of it that does, darker on a light background and lighter on a dark one.
QColor readable(const QColor& color, const QColor& background, double minimum = kBodyText);

} // namespace contrast

/// The same for QML: `Contrast.readable(operatorColor, background)`.
class Contrast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QColor readable(const QColor& color, const QColor& background) {
        return contrast::readable(color, background);
    }
    Q_INVOKABLE static double ratio(const QColor& foreground, const QColor& background) {
        return contrast::ratio(foreground, background);
    }
};

} // namespace tournel
