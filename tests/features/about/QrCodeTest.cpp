// The about panel's QR code: libqrencode's symbol for the contact link, drawn as the panel draws
// it, must read back as the same text with a real decoder (zbarimg).

#include "QrCode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tournel::QrCode;

namespace {

TEST(QrCode, SmallestSymbolForTheContactLinkAndNoneForNothing) {
    const QrCode code = QrCode::encode("mailto:contact@tournel.app");
    ASSERT_TRUE(code.isValid());
    EXPECT_EQ(code.size(), 25);  // version 2 at level M holds 26 bytes
    // The finder's dark corner and its light separator.
    EXPECT_TRUE(code.module(0, 0));
    EXPECT_FALSE(code.module(7, 7));
    EXPECT_FALSE(QrCode::encode({}).isValid());
    EXPECT_TRUE(QrCode::encode({}).toImage(4, 4).isNull());
}

TEST(QrCode, ImageDecodesToTheText) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("contact.png"));
    const QImage image = QrCode::encode("mailto:contact@tournel.app").toImage(6, 4);
    ASSERT_EQ(image.width(), (25 + 8) * 6);
    ASSERT_TRUE(image.save(file));
    QProcess decoder;
    decoder.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    ASSERT_TRUE(decoder.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(decoder.readAllStandardOutput()).trimmed(),
              QStringLiteral("mailto:contact@tournel.app"));
}

} // namespace
