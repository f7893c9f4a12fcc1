// The clusters of a zoomed-out map: every client once on each level, no two discs on top of
// each other, counts and shares, the members' mean and box, the area a view asks for, and when
// the map model clusters at all.

#include "ClientClusters.h"
#include "ClientMapModel.h"
#include "WeekBuilder.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

using namespace tournel;
using namespace tournel::attribution;
using namespace tournel::test;

namespace {

double cellsAt(int level) { return std::ldexp(256.0 / ClientClusters::cellPixels, level); }

QList<ClusterPoint> scattered(int n) {
    QRandomGenerator random(7);
    QList<ClusterPoint> points;
    for (int i = 0; i < n; ++i) {
        // Half in a dense centre, half over a country.
        const double spread = i % 2 ? 0.002 : 0.05;
        points.append(ClusterPoint{0.51 + random.generateDouble() * spread, 0.36 + random.generateDouble() * spread,
                                   ClusterKind(i % 3), i});
    }
    return points;
}

// 420 clients in a 21 × 20 grid a few hundred metres apart: every third on a, every third on
// b, the others on no route.
PlanningState crowdedWeek() {
    QList<Client> clients;
    QList<Machine> machines;
    QStringList onA, onB, clientsA, clientsB;
    for (int i = 0; i < 420; ++i) {
        const QByteArray id = "c" + QByteArray::number(i);
        const QByteArray serial = "M" + QByteArray::number(i);
        clients.append(client(id.constData(), 45.0 + (i / 21) * 0.003, 5.0 + (i % 21) * 0.003));
        machines.append(machine(serial.constData(), id.constData()));
        if (i % 3 == 0) {
            onA << QString::fromLatin1(serial);
            clientsA << QString::fromLatin1(id);
        } else if (i % 3 == 1) {
            onB << QString::fromLatin1(serial);
            clientsB << QString::fromLatin1(id);
        }
    }
    return week({op("a"), op("b")}, clients, machines,
                {route("rA", QStringLiteral("a"), clientsA, onA), route("rB", QStringLiteral("b"), clientsB, onB)});
}

std::array<int, 3> totals(const QList<Cluster>& clusters) {
    std::array<int, 3> out{};
    for (const Cluster& c : clusters)
        for (size_t k = 0; k < 3; ++k)
            out[k] += c.kinds[k];
    return out;
}

} // namespace

TEST(ClientClusters, EveryLevelHoldsEveryClientOnceInSeparateDiscs) {
    const QList<ClusterPoint> points = scattered(3000);
    const ClientClusters clusters(points);
    for (int level = 0; level < ClientClusters::clusterZoom; ++level) {
        SCOPED_TRACE(level);
        const double cells = cellsAt(level);
        const QList<Cluster>& made = clusters.level(level);
        // Each client once: the members of the clusters are the points, shares included.
        int members = 0;
        QSet<int> firsts;
        for (const Cluster& c : made) {
            members += c.count;
            firsts.insert(c.row);
            EXPECT_EQ(c.assigned() + c.other() + c.unassigned(), c.count);
            // The mean lies in the members' box, and a cluster spans a few cells at most.
            EXPECT_GE(c.x, c.left);
            EXPECT_LE(c.x, c.right);
            EXPECT_GE(c.y, c.top);
            EXPECT_LE(c.y, c.bottom);
            EXPECT_LT((c.right - c.left) * cells, 3);
            EXPECT_LT((c.bottom - c.top) * cells, 3);
        }
        EXPECT_EQ(members, 3000);
        EXPECT_EQ(firsts.size(), made.size());
        EXPECT_EQ(totals(made), (std::array<int, 3>{1000, 1000, 1000}));
        // No two discs on top of each other.
        int close = 0;
        for (qsizetype i = 0; i < made.size(); ++i)
            for (qsizetype j = i + 1; j < made.size(); ++j)
                close += std::hypot(made[i].x - made[j].x, made[i].y - made[j].y) * cells
                    < ClientClusters::minimumGap * 0.9;
        EXPECT_EQ(close, 0);
        // Never more clusters than cells holding clients.
        QSet<QPair<qint64, qint64>> occupied;
        for (const ClusterPoint& p : points)
            occupied.insert({qint64(std::floor(p.x * cells)), qint64(std::floor(p.y * cells))});
        EXPECT_LE(made.size(), occupied.size());
        EXPECT_GE(made.size(), occupied.size() / 9);
    }
    // Zoomed out, fewer and fuller clusters.
    EXPECT_LT(clusters.level(3).size(), clusters.level(8).size());
    EXPECT_LT(clusters.level(8).size(), clusters.level(11).size());
}

TEST(ClientClusters, MeanBoxSharesAndFirstMember) {
    // Three points in one cell of the finest level, one far away.
    const double cells = cellsAt(ClientClusters::clusterZoom - 1), cell = 1 / cells;
    const double x0 = (std::floor(0.5 * cells) + 0.1) * cell, y0 = (std::floor(0.3 * cells) + 0.1) * cell;
    const ClientClusters clusters({{x0, y0, ClusterKind::Assigned, 4},
                                   {0.9, 0.9, ClusterKind::Unassigned, 5},
                                   {x0 + cell * 0.3, y0, ClusterKind::Unassigned, 6},
                                   {x0 + cell * 0.6, y0 + cell * 0.6, ClusterKind::Other, 7}});
    const QList<Cluster>& finest = clusters.level(ClientClusters::clusterZoom - 1);
    ASSERT_EQ(finest.size(), 2);
    const Cluster& c = finest[0];
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.row, 4);
    EXPECT_EQ(c.kinds, (std::array<int, 3>{1, 1, 1}));
    EXPECT_NEAR(c.x, x0 + cell * 0.3, 1e-12);
    EXPECT_NEAR(c.y, y0 + cell * 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(c.left, x0);
    EXPECT_DOUBLE_EQ(c.right, x0 + cell * 0.6);
    EXPECT_DOUBLE_EQ(c.bottom, y0 + cell * 0.6);
    EXPECT_EQ(finest[1].count, 1);
    EXPECT_EQ(finest[1].row, 5);
    // At the whole world's level all four are in one cell only if they share it: 0.9 does not.
    EXPECT_EQ(clusters.level(0).size(), 2);
    // A view asks for the clusters whose position lies in its area.
    EXPECT_EQ(clusters.inArea(ClientClusters::clusterZoom - 1, QRectF(0.4, 0.2, 0.2, 0.2)), QList<int>{0});
    EXPECT_EQ(clusters.inArea(ClientClusters::clusterZoom - 1, QRectF(0, 0, 1, 1)), (QList<int>{0, 1}));
    EXPECT_TRUE(clusters.inArea(5, QRectF(0.6, 0.6, 0.1, 0.1)).isEmpty());
    EXPECT_TRUE(ClientClusters().level(3).isEmpty());
}

TEST(ClientClusters, LevelOfAZoom) {
    const struct {
        double zoom;
        int level;
    } cases[] = {{-1, 0}, {0, 0}, {0.5, 0}, {3.99, 3}, {11.5, 11}, {13.5, 13}, {14, 13}, {17, 13}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClientClusters::levelOf(c.zoom), c.level) << c.zoom;
}

// The model clusters a crowded week below the zoom threshold only; the shares follow the
// filter and the pending changes, and every change of the rows outdates the clusters.
TEST(ClientClusters, TheMapModelClustersACrowdedWeekZoomedOut) {
    ClientMapModel model;
    QSignalSpy clustered(&model, &ClientMapModel::clusteredChanged);
    QSignalSpy outdated(&model, &ClientMapModel::clustersChanged);
    const PlanningState crowded = crowdedWeek();
    model.setState(crowded);
    ASSERT_EQ(model.count(), 420);
    EXPECT_FALSE(model.isClustered());  // zoomed in until told otherwise
    model.setZoom(ClientClusters::clusterZoom - 0.1);
    EXPECT_TRUE(model.isClustered());
    EXPECT_EQ(clustered.size(), 1);
    model.setZoom(ClientClusters::clusterZoom);
    EXPECT_FALSE(model.isClustered());
    model.setZoom(9);
    EXPECT_EQ(clustered.size(), 3);

    EXPECT_EQ(totals(model.clusters().level(9)), (std::array<int, 3>{280, 0, 140}));
    // Filtered on a: a's clients alone, all assigned.
    const int before = int(outdated.size());
    model.setSelectedOperatorId(QStringLiteral("a"));
    EXPECT_GT(outdated.size(), before);
    EXPECT_FALSE(model.isClustered());  // 140 markers: few enough to draw one by one
    model.setSelectedOperatorId(QString());
    // A pending detach makes its client unassigned in the clusters.
    model.setState(crowded.withPendingChanges({{"M0", ""}}));
    EXPECT_EQ(totals(model.clusters().level(9)), (std::array<int, 3>{279, 0, 141}));

    // A week of few clients is never clustered.
    model.setState(week({op("a")}, {client("c1"), client("c2", 46.0, 6.0)}, {}));
    EXPECT_FALSE(model.isClustered());
    EXPECT_EQ(clustered.size(), 6);
}
