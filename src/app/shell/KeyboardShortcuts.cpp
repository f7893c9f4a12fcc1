#include "KeyboardShortcuts.h"

#include "l10n/Retranslation.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QVariantMap>

namespace tournel::app {

namespace {

// The key names that the native spelling of a sequence looks up in the "QShortcut" context,
// listed here so that the application's own tables carry them: the system may lack Qt's own
// tables, and the dialog would then mix English key names into a French interface.
[[maybe_unused]] constexpr const char* kKeyNames[] = {
    QT_TRANSLATE_NOOP("QShortcut", "Return"), QT_TRANSLATE_NOOP("QShortcut", "Space"),
    QT_TRANSLATE_NOOP("QShortcut", "Esc"),    QT_TRANSLATE_NOOP("QShortcut", "Del"),
    QT_TRANSLATE_NOOP("QShortcut", "Left"),   QT_TRANSLATE_NOOP("QShortcut", "Shift"),
    QT_TRANSLATE_NOOP("QShortcut", "Menu"),   QT_TRANSLATE_NOOP("QShortcut", "Tab"),
};

QString keys(const QString& portable) {
    return QKeySequence(portable).toString(QKeySequence::NativeText);
}

QVariantMap row(const QString& keyText, const QString& action) {
    return {{QStringLiteral("keys"), keyText}, {QStringLiteral("action"), action}};
}

} // namespace

KeyboardShortcuts::KeyboardShortcuts(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this, &KeyboardShortcuts::rowsChanged);
}

QStringList KeyboardShortcuts::helpSequences() {
    return {QStringLiteral("F1"), QStringLiteral("Ctrl+/")};
}

QString KeyboardShortcuts::sidebarSequence() {
    // On macOS Qt calls the Control key "Meta" ("Ctrl" is Command there).
#ifdef Q_OS_MACOS
    return QStringLiteral("Meta+B");
#else
    return QStringLiteral("Ctrl+B");
#endif
}

QVariantList KeyboardShortcuts::rows() const {
    const QString orText = tr("%1 or %2");
    return {
        row(orText.arg(keys(QStringLiteral("F1")), keys(QStringLiteral("Ctrl+/"))), tr("Show the keyboard shortcuts")),
        row(keys(sidebarSequence()), tr("Show or hide the menu")),
        row(orText.arg(keys(QStringLiteral("Tab")), keys(QStringLiteral("Shift+Tab"))),
            tr("Go to the next or the previous control")),
        row(tr("Arrow keys"), tr("Move in lists, tables, the map's list and the emoji picker")),
        row(orText.arg(keys(QStringLiteral("Return")), keys(QStringLiteral("Space"))),
            tr("Open or choose the item that has the focus")),
        row(keys(QStringLiteral("Esc")), tr("Close a dialog or a pop-up, or leave the table")),
        row(keys(QStringLiteral("Del")), tr("Delete the machine that has the focus in the list")),
        row(keys(QStringLiteral("Menu")), tr("Open the map's menu on the day plans screen")),
        row(QKeySequence::keyBindings(QKeySequence::Back).value(0).toString(QKeySequence::NativeText),
            tr("Go back from the attribution screen")),
    };
}

} // namespace tournel::app
