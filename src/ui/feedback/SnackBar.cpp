#include "feedback/SnackBar.h"

#include <QJSEngine>

namespace tournel {

SnackBar& SnackBar::instance() {
    static SnackBar snackBar;
    return snackBar;
}

SnackBar* SnackBar::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void SnackBar::show(const QString& text, Kind kind, int durationMs) {
    emit shown(text, int(kind), durationMs > 0 ? durationMs : defaultDuration);
}

} // namespace tournel
