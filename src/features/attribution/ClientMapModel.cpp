#include "ClientMapModel.h"

#include "SnapshotChanges.h"

#include <QSet>

#include <algorithm>

namespace tournel::attribution {

QColor ClientMapModel::assignedColor() { return QColor(0x4C, 0xAF, 0x50); }
QColor ClientMapModel::otherOperatorColor() { return QColor(0xFF, 0x98, 0x00); }
QColor ClientMapModel::unassignedColor() { return QColor(0xF4, 0x43, 0x36); }

QColor ClientMapModel::markerColor(const PlanningState& state, const QStringList& operators,
                                   const QString& filterOperatorId) {
    if (operators.isEmpty())
        return unassignedColor();
    if (filterOperatorId.isEmpty())
        return state.operatorColor(operators.first());
    return operators.contains(filterOperatorId) ? assignedColor() : otherOperatorColor();
}

QHash<QString, QColor> ClientMapModel::markerColors(const PlanningState& state, const QString& filterOperatorId) {
    QHash<QString, QColor> out;
    out.reserve(state.clients().size());
    for (const Client& client : state.clients()) {
        const ClientAssignment a = assignmentOf(state, client.clientId, MachineScope::All);
        out.insert(client.clientId, markerColor(state, a.operators, filterOperatorId));
    }
    return out;
}

ClientMapModel::ClientMapModel(QObject* parent) : QAbstractListModel(parent) {}

void ClientMapModel::setState(const PlanningState& state) {
    const PlanningState previous = _state;
    const bool had = _hasState;
    _state = state;
    _hasState = true;
    if (had && sameListsAndRoutes(previous, state)) {
        if (previous.pendingChanges() == state.pendingChanges())
            return;
        // Only the clients of the machines whose pending change differs can change.
        QSet<int> touched;
        for (const QString& serial : changedSerials(previous.pendingChanges(), state.pendingChanges()))
            for (int entry : _entriesBySerial.value(serial))
                touched.insert(entry);

        bool shownChanged = false;
        for (int index : std::as_const(touched)) {
            Entry& entry = _entries[index];
            const bool wasShown = entry.shown;
            _assess(entry);
            shownChanged = shownChanged || entry.shown != wasShown;
        }
        if (shownChanged) {
            // A client came or went under the filter: the groups of the shown clients change.
            _layout();
        } else {
            QList<int> changed;
            for (int index : std::as_const(touched)) {
                const Entry& entry = _entries[index];
                const int row = _rowById.value(entry.id, -1);
                if (row < 0)
                    continue;
                Row& r = _rows[row];
                if (r.colour == entry.colour && r.multiOperator == entry.multiOperator && r.kind == entry.kind)
                    continue;
                r.colour = entry.colour;
                r.multiOperator = entry.multiOperator;
                r.kind = entry.kind;
                changed.append(row);
            }
            _emitChanged(changed, {MarkerColorRole, MultiOperatorRole});
            if (!changed.isEmpty())
                _clustersOutdated();
        }
        emit stateChanged();
        return;
    }
    _rebuildEntries();
    _layout();
    emit stateChanged();
    emit filterOperatorChanged();
}

void ClientMapModel::setSelectedClientId(const QString& clientId) {
    if (_selectedClientId == clientId)
        return;
    _selectedClientId = clientId;
    QList<int> changed;
    for (int row = 0; row < _rows.size(); ++row) {
        Row& r = _rows[row];
        const bool selected = !clientId.isEmpty() && r.id == clientId;
        if (r.selected != selected) {
            r.selected = selected;
            changed.append(row);
        }
    }
    _emitChanged(changed, {SelectedRole});
    emit selectedClientIdChanged();
}

void ClientMapModel::setViewport(double left, double top, double right, double bottom) {
    _viewport = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    QList<int> changed;
    for (int row = 0; row < _rows.size(); ++row) {
        Row& r = _rows[row];
        const bool inView = _inView(r.x, r.y);
        if (r.inView != inView) {
            r.inView = inView;
            changed.append(row);
        }
    }
    const int before = _inViewCount;
    _inViewCount = _countInView(_rows);
    _emitChanged(changed, {InViewRole});
    if (_inViewCount != before)
        emit inViewCountChanged();
    emit viewportChanged();
}

int ClientMapModel::_countInView(const QList<Row>& rows) {
    int n = 0;
    for (const Row& r : rows)
        n += r.inView;
    return n;
}

void ClientMapModel::setSelectedOperatorId(const QString& operatorId) {
    if (_filter == operatorId)
        return;
    _filter = operatorId;
    if (_hasState) {
        for (Entry& entry : _entries)
            _assess(entry);
        _layout();
    }
    emit selectedOperatorIdChanged();
    emit filterOperatorChanged();
}

void ClientMapModel::_assess(Entry& entry) const {
    const ClientAssignment a = assignmentOf(_state, entry.id, MachineScope::All);
    entry.colour = markerColor(_state, a.operators, _filter);
    entry.multiOperator = a.isMultiOperator();
    entry.shown = _filter.isEmpty() || a.operators.contains(_filter);
    entry.kind = a.operators.isEmpty()                                             ? ClusterKind::Unassigned
                 : _filter.isEmpty() || a.operators.contains(_filter)             ? ClusterKind::Assigned
                                                                                  : ClusterKind::Other;
}

void ClientMapModel::setZoom(double zoom) {
    if (_zoom == zoom)
        return;
    const bool was = isClustered();
    _zoom = zoom;
    emit zoomChanged();
    if (isClustered() != was)
        emit clusteredChanged();
}

const ClientClusters& ClientMapModel::clusters() const {
    if (!_clusters) {
        QList<ClusterPoint> points;
        points.reserve(_rows.size());
        for (int row = 0; row < _rows.size(); ++row)
            points.append(ClusterPoint{_rows[row].x, _rows[row].y, _rows[row].kind, row});
        _clusters.emplace(points);
    }
    return *_clusters;
}

void ClientMapModel::_clustersOutdated() {
    _clusters.reset();
    emit clustersChanged();
}

void ClientMapModel::_rebuildEntries() {
    _entries.clear();
    _entriesBySerial.clear();
    _entryById.clear();
    QList<GeoPoint> positions;
    for (const Client& client : _state.clients()) {
        if (!client.latitude || !client.longitude)
            continue;
        Entry entry;
        entry.id = client.clientId;
        entry.label = client.name + QStringLiteral(" (") + QString::number(client.machineCount) + QLatin1Char(')');
        entry.position = {*client.latitude, *client.longitude};
        _assess(entry);
        const int index = int(_entries.size());
        for (const Machine* machine : _state.machinesOfClient(client.clientId))
            _entriesBySerial[machine->serialNumber].append(index);
        _entryById.insert(entry.id, index);
        positions.append(entry.position);
        _entries.append(std::move(entry));
    }
    const std::optional<MapBounds> bounds = mapBounds(positions);
    const auto same = [](const std::optional<MapBounds>& a, const std::optional<MapBounds>& b) {
        if (a.has_value() != b.has_value())
            return false;
        if (!a)
            return true;
        return a->centre.latitude == b->centre.latitude && a->centre.longitude == b->centre.longitude
            && a->southWest.latitude == b->southWest.latitude && a->southWest.longitude == b->southWest.longitude
            && a->northEast.latitude == b->northEast.latitude && a->northEast.longitude == b->northEast.longitude;
    };
    if (!same(bounds, _bounds)) {
        _bounds = bounds;
        emit boundsChanged();
    }
}

void ClientMapModel::_layout() {
    QList<int> shown;
    QList<GeoPoint> positions;
    shown.reserve(_entries.size());
    positions.reserve(_entries.size());
    for (int i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].shown)
            continue;
        shown.append(i);
        positions.append(_entries[i].position);
    }
    const LocationGroups groups = groupByLocation(positions);
    const QList<GeoPoint> markers = markerPositions(positions, groups);
    QList<GroupCircle> circles = groupCircles(positions, groups);
    if (circles != _circles) {
        _circles = std::move(circles);
        emit groupsChanged();
    }
    QList<Row> rows;
    rows.reserve(shown.size());
    for (int k = 0; k < shown.size(); ++k) {
        const Entry& entry = _entries[shown[k]];
        const QPointF at = map::project(markers[k]);
        rows.append(Row{entry.id, entry.label, at.x(), at.y(), entry.colour, entry.multiOperator,
                        !_selectedClientId.isEmpty() && entry.id == _selectedClientId,
                        _inView(at.x(), at.y()), entry.kind});
    }
    _apply(std::move(rows));
}

// Turns the current rows into `rows` with removals, insertions and data changes; resets only
// when the clients kept changed their order or an id appears twice.
void ClientMapModel::_apply(QList<Row> rows) {
    const int before = int(_rows.size());
    const bool wasClustered = isClustered();
    // The count is the new rows' before any row signal: a view that draws few markers in full
    // knows from the first inserted row whether the map is dense.
    const int inViewBefore = _inViewCount;
    _inViewCount = _countInView(rows);
    QHash<QString, int> wanted;
    wanted.reserve(rows.size());
    bool reset = _rowById.size() != _rows.size();
    for (int i = 0; i < rows.size() && !reset; ++i) {
        if (wanted.contains(rows[i].id))
            reset = true;
        wanted.insert(rows[i].id, i);
    }
    if (!reset) {
        int last = -1;
        for (const Row& r : std::as_const(_rows)) {
            const int at = wanted.value(r.id, -1);
            if (at < 0)
                continue;
            if (at < last) {
                reset = true;
                break;
            }
            last = at;
        }
    }
    if (reset) {
        beginResetModel();
        _rows = std::move(rows);
        _rowById.clear();
        for (int i = 0; i < _rows.size(); ++i)
            _rowById.insert(_rows[i].id, i);
        endResetModel();
    } else {
        // Rows that go, in runs from the end.
        for (int i = int(_rows.size()) - 1; i >= 0;) {
            if (wanted.contains(_rows[i].id)) {
                --i;
                continue;
            }
            const int end = i;
            while (i >= 0 && !wanted.contains(_rows[i].id))
                --i;
            beginRemoveRows({}, i + 1, end);
            _rows.remove(i + 1, end - i);
            endRemoveRows();
        }
        // Rows that come, in runs, where they belong.
        int p = 0;
        for (int j = 0; j < rows.size();) {
            if (p < _rows.size() && _rows[p].id == rows[j].id) {
                ++p;
                ++j;
                continue;
            }
            int end = j;
            while (end < rows.size() && !(p < _rows.size() && _rows[p].id == rows[end].id))
                ++end;
            beginInsertRows({}, p, p + (end - j) - 1);
            for (int k = j; k < end; ++k)
                _rows.insert(p + (k - j), rows[k]);
            endInsertRows();
            p += end - j;
            j = end;
        }
        _rowById.clear();
        for (int i = 0; i < _rows.size(); ++i)
            _rowById.insert(_rows[i].id, i);
        // Rows that stay and changed.
        QList<int> changed;
        for (int i = 0; i < _rows.size(); ++i) {
            if (_rows[i] == rows[i])
                continue;
            _rows[i] = rows[i];
            changed.append(i);
        }
        _emitChanged(changed, {});
    }
    if (before != _rows.size())
        emit countChanged();
    if (_inViewCount != inViewBefore)
        emit inViewCountChanged();
    _clustersOutdated();
    if (isClustered() != wasClustered)
        emit clusteredChanged();
}

void ClientMapModel::_emitChanged(QList<int> rows, const QList<int>& roles) {
    // Neighbouring rows are reported together.
    std::sort(rows.begin(), rows.end());
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        emit dataChanged(index(rows[i]), index(rows[j]), roles);
        i = j + 1;
    }
}

QVariantList ClientMapModel::groupList() const {
    QVariantList out;
    for (const GroupCircle& c : _circles) {
        const QPointF at = map::project(c.centre);
        out.append(QVariantMap{{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()},
                               {QStringLiteral("size"), c.size}});
    }
    return out;
}

QString ClientMapModel::filterOperatorName() const {
    if (_filter.isEmpty())
        return {};
    const qsizetype position = _state.operatorPosition(_filter);
    return position < 0 ? QString() : _state.operators().at(position).name;
}

QColor ClientMapModel::filterOperatorColor() const { return _state.operatorColor(_filter); }

QVariantMap ClientMapModel::get(int row) const {
    QVariantMap out;
    if (row < 0 || row >= _rows.size())
        return out;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return out;
}

int ClientMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ClientMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& r = _rows[index.row()];
    switch (role) {
    case ClientIdRole: return r.id;
    case Qt::DisplayRole:
    case LabelRole: return r.label;
    case MercatorXRole: return r.x;
    case MercatorYRole: return r.y;
    case MarkerColorRole: return r.colour;
    case MultiOperatorRole: return r.multiOperator;
    case SelectedRole: return r.selected;
    case InViewRole: return r.inView;
    default: return {};
    }
}

QHash<int, QByteArray> ClientMapModel::roleNames() const {
    return {{ClientIdRole, "clientId"},       {LabelRole, "label"},
            {MercatorXRole, "mercatorX"},     {MercatorYRole, "mercatorY"},
            {MarkerColorRole, "markerColor"}, {MultiOperatorRole, "multiOperator"},
            {SelectedRole, "selected"},       {InViewRole, "inView"}};
}

} // namespace tournel::attribution
