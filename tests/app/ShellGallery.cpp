// The "Keyboard shortcuts" dialog and the keyboard's focus ring, grabbed to PNG in English and
// French, light and dark, and driven as the keyboard does: Tab rings a control, the dialog
// takes the focus, Escape closes it and the focus goes back to the control.
#include "GalleryFixture.h"
#include "TestUtil.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AppPlugin)

using namespace tournel::test;

namespace {

class ShellGallery : public GalleryTest {};

TEST_P(ShellGallery, ShortcutsDialogAndFocusRing) {
    auto window = openWindow({QStringLiteral("Tournel.App")}, QStringLiteral(R"(
    Column {
        id: panel
        anchors.centerIn: parent
        spacing: Theme.spacingL
        property alias dialog: dialog
        Button { objectName: "cancel"; text: SharedStrings.cancel; flat: true }
        RaisedButton { objectName: "retry"; text: SharedStrings.retry }
        KeyboardShortcutsDialog { id: dialog; parent: Overlay.overlay }
    })"),
                             {900, 640});
    ASSERT_TRUE(window);
    QQuickItem* button = pressTab(window.get(), 2);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->objectName(), QStringLiteral("retry"));
    grab(window.get(), QStringLiteral("focus_ring"));

    auto* dialog = window->property("panel").value<QObject*>()->property("dialog").value<QObject*>();
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(spinUntil([&] { return dialog->property("opened").toBool(); }));
    ASSERT_TRUE(spinUntil([&] { return listViewOf(window->activeFocusItem()) != nullptr; }));
    grab(window.get(), QStringLiteral("keyboard_shortcuts"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &escape);
    ASSERT_TRUE(spinUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(spinUntil([&] { return window->activeFocusItem() == button; }));
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellGallery, galleryLooks(), galleryLookName);

} // namespace
