#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// The one application-wide signal that the interface language changed. Texts built in C++
/// (stored messages, titles, day letters) are rebuilt on `changed`; QML bindings that call C++
/// for a text read `revision` so they are evaluated again.
class Retranslation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Increased on every language change.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static Retranslation* instance();
    static Retranslation* create(QQmlEngine*, QJSEngine*);

    int revision() const { return _revision; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Retranslation(QObject* parent);
    int _revision = 0;
};

} // namespace tournel
