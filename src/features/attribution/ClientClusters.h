#pragma once

#include <QList>
#include <QRectF>

#include <array>

namespace tournel::attribution {

/// How a client counts in the ring of its cluster, as the legend names the marker colours.
enum class ClusterKind : quint8 { Assigned, Other, Unassigned };

/// A client on the map: its marker's normalised Mercator position, its kind and its row.
struct ClusterPoint {
    double x = 0;
    double y = 0;
    ClusterKind kind = ClusterKind::Assigned;
    int row = 0;
};

/// The clients of one cell of a zoom level's grid.
struct Cluster {
    double x = 0;  // the members' mean position (normalised Mercator)
    double y = 0;
    int count = 0;
    std::array<int, 3> kinds{};  // members by ClusterKind
    int row = 0;                 // the first member's row (the only one of a single client)
    // The members' box.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    int assigned() const { return kinds[0]; }
    int other() const { return kinds[1]; }
    int unassigned() const { return kinds[2]; }
    bool operator==(const Cluster&) const = default;
};

/// The clients of a zoomed-out map gathered the way web maps do: a grid of `cellPixels`-wide
/// cells at each zoom level below `clusterZoom`, each cell with clients one cluster. The finest
/// grid is made from the points and every coarser one from the grid below it (a cell is four
/// cells of the next level), so all levels cost little more than one pass over the clients.
/// Then, on each level, clusters of neighbouring cells closer than `minimumGap` cells are
/// merged, so that no two discs overlap. Made once per set of points; a view asks for the
/// clusters of its area.
class ClientClusters {
public:
    /// From this zoom level up, clients are drawn one by one. Below it a crowded area is
    /// gathered: a city of a few thousand clients fits the window near zoom 13, where one by
    /// one their markers cover each other and cost a frame's time to draw.
    static constexpr int clusterZoom = 14;
    /// A cell's width in screen pixels.
    static constexpr double cellPixels = 72;
    /// The least distance between two clusters' positions, in cells (54 pixels: the widest
    /// disc is 52).
    static constexpr double minimumGap = 0.75;

    ClientClusters() = default;
    explicit ClientClusters(const QList<ClusterPoint>& points);

    /// The grid level of a camera zoom (its whole part, within 0 … clusterZoom − 1).
    static int levelOf(double zoom);
    /// The clusters of a level, clients in their order of first appearance.
    const QList<Cluster>& level(int level) const { return _levels[size_t(qBound(0, level, clusterZoom - 1))]; }
    /// Indices in `level(level)` of the clusters whose position lies in an area (normalised
    /// Mercator).
    QList<int> inArea(int level, const QRectF& area) const;

private:
    std::array<QList<Cluster>, clusterZoom> _levels;
};

} // namespace tournel::attribution
