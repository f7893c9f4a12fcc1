#pragma once

#include <QObject>
#include <QQueue>
#include <optional>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// Short notices at the bottom of the window. State classes and views post here; notices are
/// shown one after the other, each for its duration or until dismissed. The window's notice host
/// only draws `current`.
class SnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// A notice is on screen.
    Q_PROPERTY(bool visible READ visible NOTIFY currentChanged)
    /// Text and kind of the notice on screen.
    Q_PROPERTY(QString currentText READ currentText NOTIFY currentChanged)
    Q_PROPERTY(int currentKind READ currentKind NOTIFY currentChanged)
    /// Notices waiting behind the one on screen.
    Q_PROPERTY(int pending READ pending NOTIFY currentChanged)
public:
    enum Kind { Info, Success, Error, Warning };
    Q_ENUM(Kind)

    /// How long a notice stays by default, in milliseconds.
    static constexpr int defaultDuration = 4000;

    static SnackBar& instance();
    static SnackBar* create(QQmlEngine*, QJSEngine*);

    bool visible() const { return _current.has_value(); }
    QString currentText() const { return _current ? _current->text : QString(); }
    int currentKind() const { return _current ? int(_current->kind) : int(Info); }
    int pending() const { return int(_queue.size()); }

    Q_INVOKABLE void show(const QString& text, tournel::SnackBar::Kind kind = Info,
                          int durationMs = defaultDuration);
    void showSuccess(const QString& text, int durationMs = defaultDuration) {
        show(text, Success, durationMs);
    }
    void showError(const QString& text, int durationMs = defaultDuration) {
        show(text, Error, durationMs);
    }
    /// Removes the notice on screen and shows the next one.
    Q_INVOKABLE void dismiss();
    /// Drops every notice (sign-out, tests).
    void clear();

signals:
    /// A notice was posted (before it is on screen).
    void shown(const QString& text, int kind, int durationMs);
    void currentChanged();

private:
    struct Notice {
        QString text;
        Kind kind;
        int durationMs;
    };
    SnackBar();
    void _showNext();

    QQueue<Notice> _queue;
    std::optional<Notice> _current;
    QTimer _timer;
};

} // namespace tournel
