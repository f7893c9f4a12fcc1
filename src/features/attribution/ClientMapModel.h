#pragma once

#include "ClientAssignments.h"
#include "ClientClusters.h"
#include "ClientGrouping.h"
#include "PlanningState.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel::attribution {

/// The markers of the client map: one row per shown client (the clients with coordinates,
/// restricted to the filtered operator's clients when there is a filter), in the clients'
/// order, each with its label, the normalised Mercator position of its marker (spread around
/// its building when it shares one), its colour, its multi-operator star and whether it is
/// selected. Beside the rows: the circles of the groups, and the box the map opens on.
///
/// Every change is applied as row changes: rows that come or go are removed and inserted,
/// rows whose marker changed get `dataChanged`; only a reordered client list resets the model.
/// A snapshot that differs from the last one only by its pending changes recomputes just the
/// clients of the changed machines.
class ClientMapModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tournel::PlanningState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString selectedClientId READ selectedClientId WRITE setSelectedClientId NOTIFY selectedClientIdChanged)
    /// Operator filter; "" for all operators.
    Q_PROPERTY(QString selectedOperatorId READ selectedOperatorId WRITE setSelectedOperatorId NOTIFY selectedOperatorIdChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// No client of the week has coordinates.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY boundsChanged)
    /// The mean position of the clients with coordinates, and their box with its margins.
    Q_PROPERTY(double centreLatitude READ centreLatitude NOTIFY boundsChanged)
    Q_PROPERTY(double centreLongitude READ centreLongitude NOTIFY boundsChanged)
    Q_PROPERTY(double south READ south NOTIFY boundsChanged)
    Q_PROPERTY(double west READ west NOTIFY boundsChanged)
    Q_PROPERTY(double north READ north NOTIFY boundsChanged)
    Q_PROPERTY(double east READ east NOTIFY boundsChanged)
    /// The circles of the groups of two or more: {x, y} (normalised Mercator) and size.
    Q_PROPERTY(QVariantList groups READ groupList NOTIFY groupsChanged)
    /// How many markers lie in the viewport area (all of them until it is set).
    Q_PROPERTY(int inViewCount READ inViewCount NOTIFY inViewCountChanged)
    /// More than `denseThreshold` markers in the viewport area: they are drawn as pictures in
    /// one layer, only the selected one in full.
    Q_PROPERTY(bool dense READ isDense NOTIFY inViewCountChanged)
    /// The filtered operator's name and colour; "" when the filter names no known operator.
    Q_PROPERTY(QString filterOperatorName READ filterOperatorName NOTIFY filterOperatorChanged)
    Q_PROPERTY(QColor filterOperatorColor READ filterOperatorColor NOTIFY filterOperatorChanged)
    /// The camera's zoom, which decides whether the markers are gathered into clusters.
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    /// Zoomed out below `ClientClusters::clusterZoom` over more than `denseThreshold` markers:
    /// the map draws clusters (`clusters()`) instead of markers, groups and circles; the
    /// selected marker alone stays whole. A week of few clients is never clustered.
    Q_PROPERTY(bool clustered READ isClustered NOTIFY clusteredChanged)
    Q_PROPERTY(int clusterZoom READ clusterZoom CONSTANT)
public:
    enum Role {
        ClientIdRole = Qt::UserRole + 1,
        LabelRole,
        MercatorXRole,
        MercatorYRole,
        MarkerColorRole,
        MultiOperatorRole,
        SelectedRole,
        /// The marker lies in the area set by `setViewport`.
        InViewRole,
    };
    Q_ENUM(Role)

    static constexpr int denseThreshold = 400;

    /// The legend's colours.
    static QColor assignedColor();
    static QColor otherOperatorColor();
    static QColor unassignedColor();

    /// The marker colour of a client whose machines have these effective operators (machines
    /// without one left out, each once, in machine order), under the filter ("" for none).
    static QColor markerColor(const PlanningState& state, const QStringList& operators,
                              const QString& filterOperatorId);
    /// The marker colour of every client of the snapshot (pending changes applied), by id.
    static QHash<QString, QColor> markerColors(const PlanningState& state, const QString& filterOperatorId);

    /// One drawn marker.
    struct Row {
        QString id;
        QString label;
        double x = 0;
        double y = 0;
        QColor colour;
        bool multiOperator = false;
        bool selected = false;
        bool inView = true;
        ClusterKind kind = ClusterKind::Assigned;
        bool operator==(const Row&) const = default;
    };

    explicit ClientMapModel(QObject* parent = nullptr);

    PlanningState state() const { return _state; }
    void setState(const PlanningState& state);
    QString selectedClientId() const { return _selectedClientId; }
    void setSelectedClientId(const QString& clientId);
    QString selectedOperatorId() const { return _filter; }
    void setSelectedOperatorId(const QString& operatorId);

    int count() const { return int(_rows.size()); }
    const QList<Row>& rows() const { return _rows; }
    int inViewCount() const { return _inViewCount; }
    /// More markers in the viewport area than can be drawn in full at a smooth frame rate.
    bool isDense() const { return _inViewCount > denseThreshold; }
    bool isEmpty() const { return !_bounds.has_value(); }
    double centreLatitude() const { return _bounds ? _bounds->centre.latitude : 0; }
    double centreLongitude() const { return _bounds ? _bounds->centre.longitude : 0; }
    double south() const { return _bounds ? _bounds->southWest.latitude : 0; }
    double west() const { return _bounds ? _bounds->southWest.longitude : 0; }
    double north() const { return _bounds ? _bounds->northEast.latitude : 0; }
    double east() const { return _bounds ? _bounds->northEast.longitude : 0; }
    const QList<GroupCircle>& circles() const { return _circles; }
    QVariantList groupList() const;
    QString filterOperatorName() const;
    QColor filterOperatorColor() const;
    double zoom() const { return _zoom; }
    void setZoom(double zoom);
    static int clusterZoom() { return ClientClusters::clusterZoom; }
    bool isClustered() const { return _zoom < ClientClusters::clusterZoom && _rows.size() > denseThreshold; }
    /// The clusters of the current rows at every level, made at the first call after the rows
    /// changed (a pan or a zoom makes none).
    const ClientClusters& clusters() const;
    /// The area set by `setViewport`; nullopt until then.
    std::optional<QRectF> viewport() const { return _viewport; }

    /// The area (normalised Mercator) in which markers are drawn; the others report `inView`
    /// false. Until it is set, every marker is in view.
    Q_INVOKABLE void setViewport(double left, double top, double right, double bottom);

    /// Row of a client; -1 when it is not shown.
    Q_INVOKABLE int rowOf(const QString& clientId) const { return _rowById.value(clientId, -1); }
    /// A row's values by role name, for tests and tools.
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void selectedClientIdChanged();
    void selectedOperatorIdChanged();
    void countChanged();
    void boundsChanged();
    void groupsChanged();
    void filterOperatorChanged();
    void inViewCountChanged();
    void zoomChanged();
    void clusteredChanged();
    void viewportChanged();
    /// The rows changed: the clusters are made again when next asked for.
    void clustersChanged();

private:
    // A client with coordinates, in the clients' order.
    struct Entry {
        QString id;
        QString label;
        GeoPoint position;
        QColor colour;
        bool multiOperator = false;
        bool shown = true;
        ClusterKind kind = ClusterKind::Assigned;
    };

    void _assess(Entry& entry) const;
    void _rebuildEntries();
    void _layout();
    void _apply(QList<Row> rows);
    void _emitChanged(QList<int> rows, const QList<int>& roles);
    void _clustersOutdated();

    PlanningState _state;
    bool _hasState = false;
    QString _selectedClientId;
    QString _filter;
    QList<Entry> _entries;
    QHash<QString, QList<int>> _entriesBySerial;
    QHash<QString, int> _entryById;
    std::optional<MapBounds> _bounds;
    QList<GroupCircle> _circles;
    QList<Row> _rows;
    QHash<QString, int> _rowById;
    std::optional<QRectF> _viewport;
    int _inViewCount = 0;
    double _zoom = ClientClusters::clusterZoom;
    mutable std::optional<ClientClusters> _clusters;

    static int _countInView(const QList<Row>& rows);

    bool _inView(double x, double y) const { return !_viewport || _viewport->contains(x, y); }
};

} // namespace tournel::attribution
