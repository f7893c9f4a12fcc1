#include "feedback/PanelOffline.h"

#include "api/ApiService.h"
#include "feedback/OfflineService.h"
#include "l10n/Retranslation.h"

namespace tournel {

PanelOffline::PanelOffline(QObject* parent) : QObject(parent) {
    connect(&OfflineService::instance(), &OfflineService::backOnline, this, &PanelOffline::_onBackOnline);
    connect(Retranslation::instance(), &Retranslation::changed, this, &PanelOffline::changed);
}

QString PanelOffline::bannerText() const {
    if (!_showing)
        return {};
    //: The date and time at which the data shown was received from the server.
    return tr("Offline — data of %1")
        .arg(_dataTime.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

SnapshotTrace PanelOffline::beginLoad(ApiService* api) {
    OfflineService::instance().watch(api);
    _api = api;
    _current = SnapshotTrace::start();
    _loadRunning = true;
    return _current;
}

void PanelOffline::endLoad(const SnapshotTrace& trace, bool succeeded) {
    if (!trace.sameLoad(_current))
        return;
    _loadRunning = false;
    const bool showing = succeeded && trace.usedSnapshot();
    const QDateTime time = showing ? trace.oldest() : QDateTime();
    if (showing) {
        // Queued like what the service hears from the API, so that an answer received before
        // this load ended does not end offline after it.
        QMetaObject::invokeMethod(
            &OfflineService::instance(),
            [api = _api] { OfflineService::instance().markOffline(api); }, Qt::QueuedConnection);
    }
    if (showing == _showing && time == _dataTime)
        return;
    _showing = showing;
    _dataTime = time;
    emit changed();
}

void PanelOffline::_onBackOnline() {
    // A load under way already asks the server; it ends the banner itself when it is answered.
    if (_showing && !_loadRunning)
        emit reloadRequested();
}

} // namespace tournel
