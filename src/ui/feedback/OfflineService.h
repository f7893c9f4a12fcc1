#pragma once

#include "api/SnapshotTrace.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

class ApiService;

/// Whether the program works offline: on since a load answered with a stored snapshot because
/// the server could not be reached, off again as soon as the server answers any request. While
/// offline, a background probe asks the server at growing intervals (5 s, doubling, at most
/// 2 min; TOURNEL_OFFLINE_PROBE_MS sets the first one for tests, the last is 24 times it), and
/// every write is refused (`refuseWrite`) and shown disabled with `writeBlockedText`.
class OfflineService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Writes are refused: the server could not be reached and has not answered since.
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    /// Why a write control is disabled, for its tooltip.
    Q_PROPERTY(QString writeBlockedText READ writeBlockedText NOTIFY textsChanged)
public:
    static constexpr int defaultFirstProbeMs = 5000;
    static constexpr int defaultLastProbeMs = 120000;

    static OfflineService& instance();
    static OfflineService* create(QQmlEngine*, QJSEngine*);

    bool offline() const { return _offline; }
    QString writeBlockedText() const;
    /// The wait before the next probe while offline.
    int nextProbeMs() const { return _nextMs; }

    /// A trace for reads that may answer with stored snapshots (a form's lists), `api` watched.
    SnapshotTrace readTrace(ApiService* api);
    /// Follows what `api` reports: a snapshot served turns offline on, an answer turns it off.
    /// Watching the same service again changes nothing.
    void watch(ApiService* api);
    /// While offline: shows why in a bottom notice and returns true (the write must not start).
    Q_INVOKABLE bool refuseWrite();
    /// `api` could not be reached and something stored is shown instead: offline, probing it.
    void markOffline(ApiService* api);
    /// The first and the longest wait between probes (tests).
    void setProbeIntervals(int firstMs, int lastMs);
    /// Online again without probing or signalling (sign-out, tests).
    void reset();

signals:
    void offlineChanged();
    /// Offline ended because the server answered: panels showing snapshots reload.
    void backOnline();
    void textsChanged();

private:
    OfflineService();
    void _onSnapshotServed();
    void _onApiKeyChanged();
    void _goOnline();
    void _probe();

    bool _offline = false;
    QPointer<ApiService> _probeTarget;
    QTimer _timer;
    int _firstMs = defaultFirstProbeMs;
    int _lastMs = defaultLastProbeMs;
    int _nextMs = defaultFirstProbeMs;
    bool _probing = false;
};

} // namespace tournel
