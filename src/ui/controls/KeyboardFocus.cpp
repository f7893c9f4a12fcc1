#include "controls/KeyboardFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QQmlEngine>

namespace tournel {

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardFocus* KeyboardFocus::instance() {
    // Lives as long as the application object; created on first use.
    static KeyboardFocus* self = new KeyboardFocus(QCoreApplication::instance());
    return self;
}

KeyboardFocus* KeyboardFocus::create(QQmlEngine*, QJSEngine*) {
    KeyboardFocus* self = instance();
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A modifier alone (Ctrl held before a click) is no keyboard work yet.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
            _setActive(true);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        _setActive(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::_setActive(bool active) {
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
}

} // namespace tournel
