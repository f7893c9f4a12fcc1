// The code's display, the count-down's text and colour rule, and the count-down stopping at 0:00.

#include "PairingCountDown.h"
#include "PairingFormat.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

using namespace tournel;

namespace {

TEST(PairingFormat, CodeOfSixIsTwoGroupsOfThree) {
    const std::pair<const char*, const char*> cases[] = {
        {"K7Q2MX", "K7Q 2MX"}, {"ABCD", "ABCD"}, {"", ""}, {"ABCDEFG", "ABCDEFG"}};
    for (const auto& [code, shown] : cases)
        EXPECT_EQ(formatPairingCode(QString::fromLatin1(code)), QString::fromLatin1(shown)) << code;
}

TEST(PairingFormat, CountDownText) {
    const QDateTime now = QDateTime::fromString(QStringLiteral("2030-01-01T12:00:00Z"), Qt::ISODate);
    struct Case {
        qint64 msLeft;
        const char* text;
        bool urgent;
    };
    const Case cases[] = {
        {95'000, "1:35", false}, {29'000, "0:29", true}, {30'000, "0:30", false},
        {247'900, "4:07", false}, {9'999, "0:09", true}, {-3'000, "0:00", true},
    };
    for (const Case& c : cases) {
        const int seconds = remainingSeconds(now.addMSecs(c.msLeft), now);
        EXPECT_EQ(formatCountDown(seconds), c.text) << c.msLeft;
        EXPECT_EQ(seconds < kCountDownUrgentBelow, c.urgent) << c.msLeft;
    }
}

TEST(PairingCountDown, FollowsTheClockAndStaysAtZero) {
    QDateTime now = QDateTime::fromString(QStringLiteral("2030-01-01T12:00:00Z"), Qt::ISODate);
    PairingCountDown countDown;
    countDown.setClock([&] { return now; });
    countDown.setTickInterval(5);

    countDown.setExpiry(now.addSecs(95));
    EXPECT_EQ(countDown.text(), "1:35");  // at once, before the first tick
    EXPECT_FALSE(countDown.urgent());
    EXPECT_TRUE(countDown.running());

    now = now.addSecs(66);
    ASSERT_TRUE(tournel::test::spinUntil([&] { return countDown.text() == "0:29"; }));
    EXPECT_TRUE(countDown.urgent());

    now = now.addSecs(600);
    ASSERT_TRUE(tournel::test::spinUntil([&] { return !countDown.running(); }));
    EXPECT_EQ(countDown.text(), "0:00");

    countDown.setExpiry(now.addSecs(10));  // a new code: counting again
    EXPECT_EQ(countDown.text(), "0:10");
    EXPECT_TRUE(countDown.running());
    countDown.setExpiry(QDateTime());
    EXPECT_FALSE(countDown.running());
}

} // namespace
