// The notice queue: one notice on screen at a time, the next one after a dismissal or when the
// shown one's time is up, nothing lost when several arrive together.

#include "feedback/SnackBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using tournel::SnackBar;

namespace {

struct SnackBarTest : ::testing::Test {
    SnackBar& bar = SnackBar::instance();
    void SetUp() override { bar.clear(); }
    void TearDown() override { bar.clear(); }
};

TEST_F(SnackBarTest, ShowsNoticesOneAfterTheOther) {
    bar.show(QStringLiteral("first"), SnackBar::Success);
    bar.show(QStringLiteral("second"), SnackBar::Error);
    bar.showError(QStringLiteral("third"));
    ASSERT_TRUE(bar.visible());
    EXPECT_EQ(bar.currentText(), QStringLiteral("first"));
    EXPECT_EQ(bar.currentKind(), int(SnackBar::Success));
    EXPECT_EQ(bar.pending(), 2);

    bar.dismiss();
    EXPECT_EQ(bar.currentText(), QStringLiteral("second"));
    EXPECT_EQ(bar.currentKind(), int(SnackBar::Error));
    bar.dismiss();
    bar.dismiss();
    EXPECT_FALSE(bar.visible());
    EXPECT_EQ(bar.pending(), 0);
    bar.dismiss();  // nothing on screen: no effect
    EXPECT_FALSE(bar.visible());
}

TEST_F(SnackBarTest, NextNoticeWhenTheTimeIsUp) {
    bar.show(QStringLiteral("short"), SnackBar::Info, 10);
    bar.show(QStringLiteral("next"), SnackBar::Info, 60000);
    QElapsedTimer clock;
    clock.start();
    while (bar.currentText() != QLatin1String("next") && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(bar.currentText(), QStringLiteral("next"));
}

} // namespace
