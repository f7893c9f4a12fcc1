#pragma once

#include "masterdetail/ConfigurationPanelState.h"
#include "ZoneListModel.h"
#include "model/Records.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// State of the zones panel: the live zones with their client counts, the selected zone with
/// its clients, the name field shared by the add form and the edit section, and the create,
/// update and delete flows.
class ZonesContentState : public ConfigurationPanelState {
    Q_OBJECT
    QML_ELEMENT
    /// The live zones.
    Q_PROPERTY(tournel::ZoneListModel* zones READ zones CONSTANT)
    /// The clients of the selected zone.
    Q_PROPERTY(tournel::ZoneClientListModel* zoneClients READ zoneClients CONSTANT)
    /// Id of the zone whose name the edit section changes, empty when none.
    Q_PROPERTY(QString editingZoneId READ editingZoneId NOTIFY editingZoneIdChanged)
    /// The name field of the add form and of the edit section.
    Q_PROPERTY(QString nameField READ nameField WRITE setNameField NOTIFY nameFieldChanged)
    /// The selected zone is among the live zones (otherwise the right pane is empty).
    Q_PROPERTY(bool selectedZoneFound READ selectedZoneFound NOTIFY selectedZoneChanged)
    Q_PROPERTY(QString selectedZoneName READ selectedZoneName NOTIFY selectedZoneChanged)
    Q_PROPERTY(int selectedZoneClientCount READ selectedZoneClientCount NOTIFY selectedZoneChanged)
    Q_PROPERTY(QString selectedZoneClientCountText READ selectedZoneClientCountText NOTIFY
                   selectedZoneChanged)
public:
    explicit ZonesContentState(QObject* parent = nullptr);

    ZoneListModel* zones() { return &_zoneModel; }
    ZoneClientListModel* zoneClients() { return &_clientModel; }
    QString editingZoneId() const { return _editingZoneId; }
    QString nameField() const { return _nameField; }
    void setNameField(const QString& name);

    bool selectedZoneFound() const { return _selectedZone() != nullptr; }
    QString selectedZoneName() const;
    int selectedZoneClientCount() const;
    QString selectedZoneClientCountText() const;

    /// The live zones and every client of the last successful load.
    const QList<Zone>& liveZones() const { return _zones; }
    const QList<Client>& clients() const { return _clients; }

    /// The number of clients whose zone is `zoneId`.
    int clientCountOf(const QString& zoneId) const;

    QString deleteQuestion(const QString& id) const override;
    QString deleteWarning(const QString& id) const override;

    /// "No clients", "1 client", "{n} clients".
    static QString clientCountText(int count);
    /// "1 client will be reassigned", "{n} clients will be reassigned"; empty for 0.
    static QString reassignWarning(int count);

signals:
    void editingZoneIdChanged();
    void nameFieldChanged();
    void selectedZoneChanged();

protected:
    QCoro::Task<Storer> _fetch(ApiService& api) override;
    int _recordCount() const override { return int(_zones.size()); }
    void _fillForm(const QString& id) override;
    void _resetForm() override;
    void _emptyFields() override { setNameField({}); }
    void _trimFields() override { setNameField(_nameField.trimmed()); }
    QString _validate() const override;
    bool _canUpdate() const override { return !_editingZoneId.isEmpty(); }
    QCoro::Task<> _createRequest(ApiService& api) override;
    QCoro::Task<> _updateRequest(ApiService& api) override;
    QCoro::Task<> _deleteRequest(ApiService& api, QString id) override;
    void _afterSave(bool created) override;
    void _afterDelete(const QString& id) override;
    QString _message(Message message) const override;
    void _retranslate() override;

private:
    const Zone* _selectedZone() const;
    void _setEditingZoneId(const QString& id);
    void _store(QList<Zone> zones, QList<Client> clients);
    void _refreshSelectedZone();

    QList<Zone> _zones;
    QList<Client> _clients;
    QString _editingZoneId;
    QString _nameField;
    ZoneListModel _zoneModel;
    ZoneClientListModel _clientModel;
};

} // namespace tournel
