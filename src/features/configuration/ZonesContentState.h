#pragma once

#include "ZoneForm.h"
#include "ZoneListModel.h"
#include "masterdetail/RecordPanelState.h"
#include "model/Records.h"

namespace tournel {

/// State of the zones panel: the live zones with their client counts, the selected zone with
/// its clients, and the name field shared by the add form and the edit section (`editingId`
/// is the zone being edited; an update leaves the zone selected without the edit section).
class ZonesContentState : public tournel::RecordPanelState<Zone, ZoneForm> {
    Q_OBJECT
    QML_ELEMENT
    /// The live zones (`ZoneRow`s).
    Q_PROPERTY(tournel::RowListModelBase* zones READ zones CONSTANT)
    /// The clients of the selected zone (`ZoneClientRow`s), ordered by name in lower case.
    Q_PROPERTY(tournel::RowListModelBase* zoneClients READ zoneClients CONSTANT)
    Q_PROPERTY(tournel::ZoneForm* form READ form CONSTANT)
    /// The selected zone when it is among the live zones; an empty `zoneId` otherwise.
    Q_PROPERTY(tournel::ZoneRow selectedZone READ selectedZone NOTIFY selectedZoneChanged)
public:
    explicit ZonesContentState(QObject* parent = nullptr);

    ZoneListModel* zones() { return &_zoneModel; }
    ZoneClientListModel* zoneClients() { return &_clientModel; }
    ZoneForm* form() { return &_recordForm; }
    ZoneRow selectedZone() const;
    /// Every client of the last successful load, deleted ones included.
    const QList<Client>& clients() const { return _clients; }

    QString deleteQuestion(const QString& id) const override;
    QString deleteWarning(const QString& id) const override;

    /// "No clients", "1 client", "{n} clients".
    static QString clientCountText(int count);
    /// "1 client will be reassigned", "{n} clients will be reassigned"; empty for 0.
    static QString reassignWarning(int count);

signals:
    void selectedZoneChanged();

protected:
    QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) override;
    int _recordCount() const override { return int(_records.size()); }
    QString _message(Message message) const override;
    void _afterSave(bool created) override;
    void _afterDelete(const QString& id) override;
    void _retranslate() override { emit selectedZoneChanged(); }

private:
    int _clientCountOf(const QString& zoneId) const;
    void _showSelectedZone();

    QList<Client> _clients;
    ZoneListModel _zoneModel;
    ZoneClientListModel _clientModel;
};

} // namespace tournel
