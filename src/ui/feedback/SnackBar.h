#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// Short notices at the bottom of the window. State classes and views post here; the window's
/// notice host shows them one after the other.
class SnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { Info, Success, Error, Warning };
    Q_ENUM(Kind)

    /// How long a notice stays by default, in milliseconds.
    static constexpr int defaultDuration = 4000;

    static SnackBar& instance();
    static SnackBar* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void show(const QString& text, tournel::SnackBar::Kind kind = Info,
                          int durationMs = defaultDuration);
    void showSuccess(const QString& text, int durationMs = defaultDuration) {
        show(text, Success, durationMs);
    }
    void showError(const QString& text, int durationMs = defaultDuration) {
        show(text, Error, durationMs);
    }

signals:
    void shown(const QString& text, int kind, int durationMs);

private:
    using QObject::QObject;
};

} // namespace tournel
