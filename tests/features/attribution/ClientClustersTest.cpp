// The clusters of a zoomed-out map: each level is the grid of its zoom (every level made from
// the one below agrees with a grid made straight from the points), counts and shares, the
// members' mean and box, the area a view asks for, and when the map model clusters at all.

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

TEST(ClientClusters, EveryLevelIsTheGridOfItsZoom) {
    const QList<ClusterPoint> points = scattered(3000);
    const ClientClusters clusters(points);
    for (int level = 0; level < ClientClusters::clusterZoom; ++level) {
        SCOPED_TRACE(level);
        // The cells holding points, straight from the points.
        const double cells = cellsAt(level);
        QHash<QPair<qint64, qint64>, int> members;
        for (const ClusterPoint& p : points)
            ++members[{qint64(std::floor(p.x * cells)), qint64(std::floor(p.y * cells))}];
        const QList<Cluster>& made = clusters.level(level);
        ASSERT_EQ(made.size(), members.size());
        for (const Cluster& c : made) {
            // The members' mean lies in their cell, with as many members as the cell holds.
            const QPair<qint64, qint64> cell{qint64(std::floor(c.left * cells)), qint64(std::floor(c.top * cells))};
            EXPECT_EQ(qint64(std::floor(c.right * cells)), cell.first);
            EXPECT_EQ(qint64(std::floor(c.bottom * cells)), cell.second);
            EXPECT_EQ(c.count, members.value(cell));
            EXPECT_EQ(c.assigned() + c.other() + c.unassigned(), c.count);
            EXPECT_GE(c.x, c.left);
            EXPECT_LE(c.x, c.right);
            EXPECT_GE(c.y, c.top);
            EXPECT_LE(c.y, c.bottom);
        }
        EXPECT_EQ(totals(made), (std::array<int, 3>{1000, 1000, 1000}));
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
    } cases[] = {{-1, 0}, {0, 0}, {0.5, 0}, {3.99, 3}, {11.5, 11}, {12, 11}, {17, 11}, {std::nan(""), 0}};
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
    model.setZoom(11.9);
    EXPECT_TRUE(model.isClustered());
    EXPECT_EQ(clustered.size(), 1);
    model.setZoom(12);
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
