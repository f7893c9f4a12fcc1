#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// Whether the user is working from the keyboard: on from the first key pressed, off again at
/// the next press of the mouse or a touch. The focus ring is drawn only while it is on, so a
/// click never leaves a ring behind.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    static KeyboardFocus* instance();
    static KeyboardFocus* create(QQmlEngine*, QJSEngine*);

    bool active() const { return _active; }

signals:
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardFocus(QObject* parent);
    void _setActive(bool active);
    bool _active = false;
};

} // namespace tournel
