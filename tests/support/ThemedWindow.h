#pragma once

// A window in the program's look (Material, the theme's colours, light or dark) around a piece
// of QML, for the view tests and the screenshot galleries. Header only: the support library
// does not link Qt Quick.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace tournel::test {

/// An ApplicationWindow of `size` holding `body` (its items and properties), in the dark
/// theme when `dark`. `modules` are imported beside QtQuick, the controls, Material, the
/// layouts and Tournel.Ui. Null (with a test failure) when the QML does not build.
inline std::unique_ptr<QQuickWindow> openThemedWindow(QQmlEngine& engine, const QStringList& modules,
                                                      const QString& body, bool dark, QSize size) {
    QString imports;
    for (const QString& module : modules)
        imports += QStringLiteral("import %1\n").arg(module);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
%1
ApplicationWindow {
    id: window
    width: %3; height: %4; visible: true
    Material.theme: %2 ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    color: Theme.background
    Binding { target: Theme; property: "dark"; value: window.Material.theme === Material.Dark }
    %5
})")
                          .arg(imports, dark ? QStringLiteral("true") : QStringLiteral("false"))
                          .arg(size.width())
                          .arg(size.height())
                          .arg(body)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/Window.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (window)
        object.release();
    return std::unique_ptr<QQuickWindow>(window);
}

} // namespace tournel::test
