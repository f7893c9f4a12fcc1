#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel::app {

/// The keys of the application, as the "Keyboard shortcuts" dialog lists them: one row a
/// shortcut, {keys, action}, with the keys spelled as the platform spells them ("Ctrl+B" here,
/// "⌃B" on macOS) and the action in the interface language.
class KeyboardShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The rows, rebuilt when the language changes.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    /// The sequences that open the dialog (F1 and Ctrl+/), for the window's shortcut.
    Q_PROPERTY(QStringList helpSequences READ helpSequences CONSTANT)
    /// The sequence that shows or hides the sidebar (Control+B on every platform).
    Q_PROPERTY(QString sidebarSequence READ sidebarSequence CONSTANT)
public:
    explicit KeyboardShortcuts(QObject* parent = nullptr);

    QVariantList rows() const;
    static QStringList helpSequences();
    static QString sidebarSequence();

signals:
    void rowsChanged();
};

} // namespace tournel::app
