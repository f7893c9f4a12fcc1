/*
 * Turns the application object's LanguageChange events into a single `changed` signal and a rising
 * revision number, by filtering the events of that object itself.
 */
#include "l10n/Retranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>

namespace tournel {

Retranslation::Retranslation(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

Retranslation* Retranslation::instance() {
    // Lives as long as the application object; created on first use.
    static Retranslation* self = new Retranslation(QCoreApplication::instance());
    return self;
}

Retranslation* Retranslation::create(QQmlEngine*, QJSEngine*) {
    Retranslation* self = instance();
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

bool Retranslation::eventFilter(QObject* watched, QEvent* event) {
    // Only events sent to the application object count, and the base filter's result is returned,
    // so the event is passed on and not consumed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
        ++_revision;
        emit changed();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tournel
