// Loads every QML file of the program's modules (the shell, the shared views and the features'
// modules linked in), so a QML typo never reaches a user; and checks the menu-button rule of the
// panel header.

#include "DashboardScreenState.h"
#include "FeaturePlugins.h"
#include "navigation/Screen.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_AppPlugin)

namespace {

// Polls `condition` every 20 ms while the event loop runs, for at most timeoutMs. The last call
// evaluates it once more, so a condition that turns true right at the deadline still counts.
// Example: with 5000 ms and a window exposed after 120 ms, it returns true after about six waits.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    return condition();
}

// Every returned path starts with ":/qt/qml/Tournel/", which the module derivation and the
// test-name generator below rely on. Sorting keeps the parameter order, and so the test names, the
// same from run to run, since QDirIterator gives no order.
std::vector<std::string> qmlFiles() {
    std::vector<std::string> files;
    QDirIterator it(QStringLiteral(":/qt/qml/Tournel"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(it.next().toStdString());
    std::sort(files.begin(), files.end());
    return files;
}

// Puts each error of the component on its own line for assertion messages; gives an empty string
// when there are none.
QString errorsOf(const QQmlComponent& component) {
    QStringList lines;
    for (const QQmlError& e : component.errors())
        lines << e.toString();
    return lines.join(QLatin1Char('\n'));
}

// Whether creation failed only for required properties left unset.
bool onlyRequiredPropertiesMissing(const QQmlComponent& component) {
    const QList<QQmlError> errors = component.errors();
    // The emptiness check matters: std::all_of is true on an empty range. Without it, a component
    // with no errors would count as a required-property failure, and LoadsAndCreates would return
    // before its warning check.
    return !errors.isEmpty() && std::all_of(errors.begin(), errors.end(), [](const QQmlError& e) {
        return e.description().startsWith(QLatin1String("Required property")) &&
               e.description().endsWith(QLatin1String("was not initialized"));
    });
}

// Value-parameterised fixture: each parameter is one resource path from qmlFiles().
class QmlFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(QmlFiles, LoadsAndCreates) {
    QQmlEngine engine;
    // Makes `import Tournel.*` resolve against the embedded module folders.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QStringList warnings;
    // Gathers the warnings this engine emits while the test runs. They are checked only at the
    // end, after events have been processed, so warnings raised after creation are caught too.
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
        for (const QQmlError& e : list)
            warnings << e.toString();
    });
    const QString path = QString::fromStdString(GetParam());
    // The resource path already begins with ":/", so prefixing "qrc" turns ":/qt/qml/..." into the
    // URL "qrc:/qt/qml/...".
    const QUrl url(QStringLiteral("qrc") + path);
    QQmlComponent component(&engine);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    // A state object is declared with its class, so that a wrong object is refused where it is
    // given rather than failing later in a binding.
    static const QRegularExpression untypedState(QStringLiteral(R"(property\s+var\s+\w*State\b)"));
    EXPECT_FALSE(untypedState.match(source).hasMatch()) << untypedState.match(source).captured().toStdString();
    // A singleton is not created from its own URL. Instead, a small probe document imports its
    // module and reads it.
    if (source.contains(QLatin1String("pragma Singleton"))) {
        // A singleton is used through its module.
        QString module = path.section(QLatin1Char('/'), 3, -2);
        module.replace(QLatin1Char('/'), QLatin1Char('.'));
        // baseName drops ".qml", leaving the singleton's type name.
        const QString name = QFileInfo(path).baseName();
        // Binding the singleton to a property forces it to be created. The made-up qrc URL only
        // gives the probe's errors a location.
        component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { property var probe: %2 }")
                              .arg(module, name).toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Singleton.qml")));
    } else {
        component.loadUrl(url);
    }
    // Catches compile errors of the file or the probe; creation errors are checked further down.
    ASSERT_FALSE(component.isError()) << errorsOf(component).toStdString();

    // The sidebar components get this object as their required frame. It outlives the created
    // object, because `object` is declared later and so is destroyed first.
    tournel::app::DashboardScreenState frame;
    QVariantMap initial;
    // Required properties of the frame's pieces.
    if (url.fileName() == QLatin1String("Sidebar.qml") ||
        url.fileName() == QLatin1String("SidebarEntryList.qml"))
        initial.insert(QStringLiteral("frame"), QVariant::fromValue<QObject*>(&frame));
    // The entry list also needs a section. It is passed as an int so that the QVariant holds a
    // plain number.
    if (url.fileName() == QLatin1String("SidebarEntryList.qml"))
        initial.insert(QStringLiteral("section"), int(tournel::Screens::Section::MainSection));
    // Made in two steps so that the object is ours even when creation fails:
    // createWithInitialProperties drops an object whose required properties are left unset
    // without deleting it.
    std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
    // A null object means creation could not even begin; the errors say why.
    ASSERT_TRUE(object) << errorsOf(component).toStdString();
    // Initial properties have to be set between beginCreate and completeCreate, before bindings
    // and completion handlers run.
    component.setInitialProperties(object.get(), initial);
    component.completeCreate();
    if (onlyRequiredPropertiesMissing(component))
        return;  // a list delegate: its required properties are the model's roles
    ASSERT_FALSE(component.isError()) << errorsOf(component).toStdString();
    // Lets posted events run, so warnings raised just after creation are collected before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// Test names: the common prefix is removed and every character other than a letter or digit
// becomes '_'. For example, ":/qt/qml/Tournel/Ui/Name.qml" becomes "Ui_Name_qml", the character
// set gtest accepts in names.
INSTANTIATE_TEST_SUITE_P(Modules, QmlFiles, ::testing::ValuesIn(qmlFiles()),
                         [](const auto& info) {
                             QString name = QString::fromStdString(info.param);
                             name.remove(QStringLiteral(":/qt/qml/Tournel/"));
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

// Covers all four combinations of the sidebar flag and the toggle callback. The menu button is
// expected only when the sidebar is hidden and a function is given.
TEST(PanelHeader, MenuButtonOnlyWhenSidebarHiddenAndToggleGiven) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Both strings are pasted verbatim into the QML as expressions, so "null" and "function() {}"
    // are JavaScript values, not text.
    struct Row { const char* sidebar; const char* toggle; bool shown; };
    const Row rows[] = {
        {"false", "function() {}", true},
        {"false", "null", false},
        {"true", "function() {}", false},
        {"true", "null", false},
    };
    for (const Row& r : rows) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import Tournel.Ui\nPanelHeader { title: \"Zones\"; "
                                         "isSidebarVisible: %1; toggleSidebar: %2 }")
                              .arg(QLatin1String(r.sidebar), QLatin1String(r.toggle))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Header.qml")));
        // Each row gets its own component and header; the unique_ptr deletes the header before the
        // next row.
        std::unique_ptr<QObject> header(component.create());
        ASSERT_TRUE(header) << errorsOf(component).toStdString();
        EXPECT_EQ(header->property("showsMenuButton").toBool(), r.shown) << r.sidebar << " " << r.toggle;
    }
}

// The shared views side by side, grabbed to a PNG for review (TOURNEL_GALLERY_DIR, or a
// temporary folder).
TEST(CommonViews, Gallery) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // Places the shared views in one window, including empty, long and unset states, so that a
    // single grab covers them all.
    component.setData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui
ApplicationWindow {
    width: 900; height: 640; visible: true
    RowLayout {
        anchors.fill: parent
        ConnectionErrorView { Layout.fillWidth: true; Layout.fillHeight: true; errorType: ConnectionErrorType.NoNetwork }
        ConnectionErrorView { Layout.fillWidth: true; Layout.fillHeight: true; errorType: ConnectionErrorType.ServerUnavailable }
        ColumnLayout {
            Layout.preferredWidth: 260
            spacing: 12
            PanelHeader { Layout.fillWidth: true; title: "Zones"; count: 12; isSidebarVisible: false; toggleSidebar: function() {} }
            DependencyLabel { Layout.fillWidth: true; text: "Café du Port"; dependencyState: DependencyState.Active }
            DependencyLabel { Layout.fillWidth: true; text: "Boulangerie Martin et fils réunis"; dependencyState: DependencyState.Deleted }
            DependencyLabel { Layout.fillWidth: true; text: "hidden"; dependencyState: DependencyState.Unset }
            VisitFrequencyDisplay { selectedDays: [0, 2] }
            VisitFrequencyDisplay { selectedDays: [1, 3, 5]; twiceDaily: true }
            VisitFrequencyDisplay { selectedDays: [] }
            RaisedButton { text: "Retry" }
            Card { Layout.fillWidth: true; Label { text: "Card" } }
        }
    }
})", QUrl(QStringLiteral("qrc:/test/Gallery.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << errorsOf(component).toStdString();
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_TRUE(window);
    // grabWindow needs an exposed window, so the test waits up to 5 s for the platform to show it.
    ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }, 5000));
    // Runs the event loop another 300 ms before grabbing.
    QTest::qWait(300);
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // When the variable is unset or empty, the image goes into a temporary folder that is removed
    // when the test ends; only the save itself is checked then.
    QString dir = qEnvironmentVariable("TOURNEL_GALLERY_DIR");
    QTemporaryDir temporary;
    if (dir.isEmpty())
        dir = temporary.path();
    EXPECT_TRUE(image.save(dir + QStringLiteral("/common_views.png")));
}

} // namespace
