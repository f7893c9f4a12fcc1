// The home panel's actions as the frame sees them: the cards run the frame's `navigate` with
// their screen index (nothing without it), the forms open through the frame's
// DashboardNavigation, "New route" runs `openPlanning`.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_HomePlugin)

namespace {

const char* kFrame = R"(
import QtQuick
import Tournel.Ui
import Tournel.Home
Item {
    id: frame
    property var calls: []
    width: 1000; height: 700
    DashboardNavigation { objectName: "navigation"; scope: frame }
    HomeDashboardContent {
        objectName: "withActions"
        anchors.fill: parent
        navigate: i => frame.calls.push("navigate " + i)
        openPlanning: () => frame.calls.push("planning")
    }
    HomeDashboardContent { objectName: "withoutActions"; anchors.fill: parent }
}
)";

QStringList calls(QObject* frame) { return frame->property("calls").toStringList(); }

void invoke(QObject* panel, const char* function, QVariantList args = {}) {
    QVariant ret;
    bool ok = false;
    switch (args.size()) {
    case 0: ok = QMetaObject::invokeMethod(panel, function, Q_RETURN_ARG(QVariant, ret)); break;
    case 1: ok = QMetaObject::invokeMethod(panel, function, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, args[0])); break;
    default:
        ok = QMetaObject::invokeMethod(panel, function, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, args[0]),
                                       Q_ARG(QVariant, args[1]));
    }
    ASSERT_TRUE(ok) << function;
}

TEST(HomeActions, CardsFormsAndPlanning) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kFrame, QUrl(QStringLiteral("qrc:/test/HomeFrame.qml")));
    std::unique_ptr<QObject> frame(component.create());
    ASSERT_TRUE(frame) << component.errorString().toStdString();
    QObject* navigation = frame->findChild<QObject*>("navigation");
    QObject* home = frame->findChild<QObject*>("withActions");
    QObject* bare = frame->findChild<QObject*>("withoutActions");
    ASSERT_TRUE(navigation && home && bare);
    QSignalSpy navigated(navigation, SIGNAL(navigateRequested(int, QVariant)));

    invoke(home, "_openScreen", {1});
    invoke(home, "_openScreen", {11});
    invoke(home, "_newRoute");
    EXPECT_EQ(calls(frame.get()), (QStringList{"navigate 1", "navigate 11", "planning"}));

    invoke(home, "_openForm", {14, QStringLiteral("/clients/new")});
    invoke(bare, "_openForm", {15, QStringLiteral("/machines/new")});
    ASSERT_EQ(navigated.size(), 2);
    EXPECT_EQ(navigated[0][0].toInt(), 14);
    EXPECT_FALSE(navigated[0][1].isValid());  // an empty form: no arguments
    EXPECT_EQ(navigated[1][0].toInt(), 15);

    // Without the frame's navigate, a card does nothing.
    invoke(bare, "_openScreen", {1});
    EXPECT_EQ(calls(frame.get()).size(), 3);
}

} // namespace
