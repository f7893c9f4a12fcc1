#pragma once

#include "api/SnapshotTrace.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

class ApiService;

/// What a panel shows of working offline: whether its last load answered with stored snapshots
/// (the offline banner, "Offline — data of {date and time}"), and when the oldest of them was
/// received. Each panel's state owns one: a load starts with `beginLoad`, hands the trace to
/// its reads and ends with `endLoad`. The banner's "Retry" and the return of the server (while
/// no load runs) ask the panel to reload (`reloadRequested`).
class PanelOffline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A panel's state owns one.")
    /// The last load showed stored snapshots: the banner is shown.
    Q_PROPERTY(bool showingSnapshot READ showingSnapshot NOTIFY changed)
    /// When the oldest snapshot shown was received (invalid when none is shown).
    Q_PROPERTY(QDateTime dataTime READ dataTime NOTIFY changed)
    /// "Offline — data of {date and time}", empty when no snapshot is shown.
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
public:
    explicit PanelOffline(QObject* parent = nullptr);

    bool showingSnapshot() const { return _showing; }
    QDateTime dataTime() const { return _dataTime; }
    QString bannerText() const;

    /// A load starts: its trace, which allows the reads to answer with snapshots. `api` is
    /// watched by the OfflineService.
    SnapshotTrace beginLoad(ApiService* api);
    /// The load of `trace` ended: when it succeeded, whether it shows snapshots and their time;
    /// when it failed, none are shown (the panel shows its error). A load that is no longer the
    /// last one begun changes nothing.
    void endLoad(const SnapshotTrace& trace, bool succeeded);

    /// The banner's "Retry".
    Q_INVOKABLE void retry() { emit reloadRequested(); }

signals:
    void changed();
    /// The panel should load again.
    void reloadRequested();

private:
    void _onBackOnline();

    SnapshotTrace _current;
    QPointer<ApiService> _api;
    bool _loadRunning = false;
    bool _showing = false;
    QDateTime _dataTime;
};

} // namespace tournel
