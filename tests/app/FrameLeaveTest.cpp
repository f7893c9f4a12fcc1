// The main frame's ways out of a panel that holds unsaved input (van stock quantities, pending
// attributions): logout asks the panel first, as the sidebar, back and window close do.

#include "AuthController.h"
#include "TestUtil.h"
#include "services/Services.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace tournel;
using namespace tournel::test;

namespace {

TEST(Frame, LogoutAsksThePanelFirstAndGoesOnOnceAgreed) {
    TempProfile profile;
    auto* auth = Services::instance().registerPermanent(new AuthController);
    auth->setEmployeeName(QStringLiteral("Jean Dupont"));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent frameComponent(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tournel/App/DashboardScreen.qml")));
    std::unique_ptr<QObject> frame(frameComponent.create());
    ASSERT_TRUE(frame) << frameComponent.errorString().toStdString();
    QObject* loader = frame->findChild<QObject*>(QStringLiteral("panelLoader"));
    QObject* logoutDialog = frame->findChild<QObject*>(QStringLiteral("logoutDialog"));
    ASSERT_TRUE(loader && logoutDialog);

    // A panel whose leave guard keeps the way out until the user answers.
    QQmlComponent guarded(&engine);
    guarded.setData("import QtQuick\n"
                    "Item { property bool isSidebarVisible; property int asked: 0; property var proceed: null\n"
                    "  function confirmLeave(next) { asked++; proceed = next } }",
                    QUrl(QStringLiteral("qrc:/test/GuardedPanel.qml")));
    loader->setProperty("sourceComponent", QVariant::fromValue(&guarded));
    auto* panel = loader->property("item").value<QQuickItem*>();
    ASSERT_TRUE(panel) << guarded.errorString().toStdString();

    QMetaObject::invokeMethod(logoutDialog, "confirmed");
    EXPECT_EQ(panel->property("asked").toInt(), 1);
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(auth->employeeName(), "Jean Dupont");  // still signed in

    QJSValue proceed = panel->property("proceed").value<QJSValue>();
    ASSERT_TRUE(proceed.isCallable());
    proceed.call();
    EXPECT_TRUE(spinUntil([&] { return auth->employeeName().isEmpty(); }));

    frame.reset();
    Services::instance().reset();
}

} // namespace
