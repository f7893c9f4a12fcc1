// The tests as CTest knows them: every discovered test carries the whole environment of its
// registration, so that `ctest` run by hand behaves as scripts/test.

#include "BuildPaths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tournel::test;

namespace {

TEST(TestRegistration, EveryTestGetsItsWholeEnvironment) {
    QProcess ctest;
    ctest.start(ctestProgram(), {QStringLiteral("--test-dir"), binaryDir(), QStringLiteral("--show-only=json-v1")});
    ASSERT_TRUE(ctest.waitForFinished(60000));
    ASSERT_EQ(ctest.exitCode(), 0) << ctest.readAllStandardError().toStdString();
    const QJsonArray tests = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value("tests").toArray();
    ASSERT_GT(tests.size(), 100);

    int discovered = 0;
    for (const QJsonValue& value : tests) {
        const QJsonObject test = value.toObject();
        const std::string name = test.value("name").toString().toStdString();
        QStringList environment;
        bool labelled = false;
        for (const QJsonValue& p : test.value("properties").toArray()) {
            const QString property = p.toObject().value("name").toString();
            // A variable read as a property name: the registration cut the environment up.
            EXPECT_FALSE(property.contains(QLatin1Char('='))) << name << ": property " << property.toStdString();
            if (property == QLatin1String("ENVIRONMENT"))
                for (const QJsonValue& v : p.toObject().value("value").toArray())
                    environment << v.toString();
            labelled = labelled || property == QLatin1String("LABELS");
        }
        const QJsonArray command = test.value("command").toArray();
        if (!labelled || command.size() < 2 || !command[1].toString().startsWith(QLatin1String("--gtest_filter=")))
            continue;  // not discovered from a program of tournel_add_test
        ++discovered;
        QStringList expected{QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("TZ=UTC"),
                             QStringLiteral("LANG=C.UTF-8")};
        // The programs that draw, and the one that starts the application (its own ENVIRONMENT).
        const QString program = QFileInfo(command.first().toString()).fileName();
        if (program.endsWith(QLatin1String("_gui")) || program == QLatin1String("e2e_startup"))
            expected << QStringLiteral("QT_QUICK_BACKEND=software");
        for (const QString& variable : expected)
            EXPECT_TRUE(environment.contains(variable)) << name << ": " << variable.toStdString() << " missing from "
                                                        << environment.join(' ').toStdString();
    }
    EXPECT_GT(discovered, 100);
}

} // namespace
