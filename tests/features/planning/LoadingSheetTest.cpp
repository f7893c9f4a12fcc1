// The printable loading sheet: written as a PDF and read back with pdftotext.

#include "LoadingSheet.h"
#include "TestUtil.h"
#include "VanStockFixture.h"
#include "VanStockScreenContentState.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tournel;
using namespace tournel::test;

namespace {

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

using LoadingSheetPdf = VanStockTest;

TEST_F(LoadingSheetPdf, ListsTheStockAndTheClients) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/bootstrap installs it";
    loadCurrent();
    VanStockScreenContentState screen;
    screen.setController(controller.get());
    run(screen._loadItems());
    QTemporaryDir dir;
    const QString out = qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR").isEmpty()
                            ? dir.filePath(QStringLiteral("sheet.pdf"))
                            : qEnvironmentVariable("TOURNEL_SCREENSHOT_DIR") + QStringLiteral("/loading_sheet.pdf");
    ASSERT_TRUE(screen.printLoadingSheet(QStringLiteral("emp-a"), out));
    const QString text = pdfText(out);
    for (const QString& expected :
         {QStringLiteral("Loading sheet"), weekLabel(w), QStringLiteral("Operator emp-a"), QStringLiteral("Café"),
          QStringLiteral("Grains"), QStringLiteral("1 kg"), QStringLiteral("Retiré"), QStringLiteral("Other"),
          QStringLiteral("item-unknown"), QStringLiteral("Client client-1"), QStringLiteral("1 rue du Port")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The sections come before the clients.
    EXPECT_LT(text.indexOf(QStringLiteral("Grains")), text.indexOf(QStringLiteral("Client client-1")));

    // One file per operator with a route, named after the week and the operator.
    const QStringList written = screen.printLoadingSheets(dir.path());
    EXPECT_EQ(written.size(), 3);
    for (const QString& file : written)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_FALSE(screen.printLoadingSheet(QStringLiteral("emp-c"), dir.filePath(QStringLiteral("c.pdf"))));
    EXPECT_EQ(screen.loadingSheetFileName(QStringLiteral("emp-a")),
              QStringLiteral("loading-sheet-%1-Operator-emp-a.pdf").arg(weekLabel(w)));
}

} // namespace
