/*
 * Implements WCAG contrast. Colours are linearised, weighted into relative luminance and compared
 * as a ratio, and translucent colours are first blended onto what lies below. readable searches
 * for the nearest mix towards black or white that reaches the required ratio.
 */
#include "theme/Contrast.h"

#include <algorithm>
#include <cmath>

namespace tournel::contrast {

namespace {

// Undoes the sRGB curve; for example, 0.5 becomes (0.555 / 1.055)^2.4, about 0.214.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QColor over(const QColor& top, const QColor& below) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

double luminance(const QColor& color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double ratio(const QColor& foreground, const QColor& background) {
    // A translucent background is assumed to sit on white.
    const QColor below = background.alphaF() < 1 ? over(background, Qt::white) : background;
    const double a = luminance(over(foreground, below));
    const double b = luminance(below);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readable(const QColor& color, const QColor& background, double minimum) {
    const QColor below = background.alphaF() < 1 ? over(background, Qt::white) : background;
    if (ratio(color, below) >= minimum)
        return color;
    // Towards black on a light background, towards white on a dark one, in small steps of
    // the mix: the first shade that reads is the one nearest to the operator's colour.
    const bool lightBackground = luminance(below) > 0.18;
    const QColor end = lightBackground ? QColor(Qt::black) : QColor(Qt::white);
    const QColor base = over(color, below);
    // The mix grows in twenty steps of 5%. At step 20 the shade is the opaque end colour itself,
    // so falling through to return end means that even black or white misses the minimum.
    for (int step = 1; step <= 20; ++step) {
        QColor mixed = end;
        mixed.setAlphaF(float(step) / 20);
        const QColor shade = over(mixed, base);
        if (ratio(shade, below) >= minimum)
            return shade;
    }
    return end;
}

} // namespace tournel::contrast
