// A panel's offline state without a server: which load's trace counts, what the banner says,
// and when the server's return asks the panel to reload.

#include "TestUtil.h"
#include "feedback/OfflineService.h"
#include "feedback/PanelOffline.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tournel;

namespace {

class PanelOfflineTest : public ::testing::Test {
protected:
    PanelOffline panel;
    const QDateTime noon = QDateTime(QDate(2025, 3, 14), QTime(12, 5), Qt::UTC);

    void TearDown() override { OfflineService::instance().reset(); }

    /// Ends a load that used snapshots received at `times`.
    void loadWith(const QList<QDateTime>& times, bool succeeded = true) {
        const SnapshotTrace trace = panel.beginLoad(nullptr);
        for (const QDateTime& t : times)
            trace.record(t);
        panel.endLoad(trace, succeeded);
    }
};

TEST_F(PanelOfflineTest, BannerShowsTheOldestSnapshotOfTheLastLoadOnly) {
    loadWith({});
    EXPECT_FALSE(panel.showingSnapshot());
    EXPECT_EQ(panel.bannerText(), QString());

    loadWith({noon.addSecs(600), noon, noon.addSecs(60)});
    EXPECT_TRUE(panel.showingSnapshot());
    EXPECT_EQ(panel.dataTime(), noon);
    EXPECT_EQ(panel.bannerText(),
              QStringLiteral("Offline — data of %1").arg(noon.toLocalTime().toString("dd/MM/yyyy HH:mm")));

    // A load overtaken by a later one changes nothing when it ends.
    const SnapshotTrace older = panel.beginLoad(nullptr);
    const SnapshotTrace newer = panel.beginLoad(nullptr);
    panel.endLoad(older, true);
    EXPECT_TRUE(panel.showingSnapshot());
    panel.endLoad(newer, true);  // answered by the server
    EXPECT_FALSE(panel.showingSnapshot());

    loadWith({noon}, false);  // a failed load shows its error, not the banner
    EXPECT_FALSE(panel.showingSnapshot());
}

TEST_F(PanelOfflineTest, RetryAndTheServersReturnAskForAReloadOnlyWhenShowingSnapshots) {
    QSignalSpy reload(&panel, &PanelOffline::reloadRequested);
    panel.retry();
    EXPECT_EQ(reload.count(), 1);

    OfflineService& offline = OfflineService::instance();
    emit offline.backOnline();
    EXPECT_EQ(reload.count(), 1);  // nothing stored is shown
    loadWith({noon});
    emit offline.backOnline();
    EXPECT_EQ(reload.count(), 2);
    panel.beginLoad(nullptr);  // a load under way asks the server already
    emit offline.backOnline();
    EXPECT_EQ(reload.count(), 2);
}

} // namespace
