#pragma once

#include "ClientForm.h"
#include "ClientLocationListModel.h"
#include "api/ApiService.h"
#include "model/Client.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <exception>
#include <optional>

namespace tournel {

/// The client of a form's input: a `Client` value, or none for a new client.
std::optional<Client> clientFromVariant(const QVariant& value);

/// What the panel (`ClientFormContentState`) and the page (`ClientFormScreenState`) of the
/// client form share: the fields, the locations, the zone and visit-frequency drop-downs and
/// their load, the saving flag, and the stored client that an update is measured against.
///
/// The client given as input is read once, when the form opens. Writes run one at a time: a
/// second save while one runs is refused here, not only by a disabled button; a failed write
/// keeps every field and location as typed. Answers that arrive after the form is gone are
/// dropped.
class ClientFormState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ClientFormState)
    QML_UNCREATABLE("The panel's and the page's states derive from it.")
    /// The client to edit (a `Client`), or undefined for a new one; read when the form opens.
    Q_PROPERTY(QVariant client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(tournel::ClientForm* form READ form CONSTANT)
    Q_PROPERTY(tournel::ClientLocationListModel* locations READ locations CONSTANT)
    /// The drop-down lists are loading (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// A save runs; both buttons are disabled.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    /// An existing client is edited.
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    /// "New client" or "Edit client".
    Q_PROPERTY(QString title READ title NOTIFY editingChanged)
    /// "Create" or "Update".
    Q_PROPERTY(QString submitText READ submitText NOTIFY editingChanged)
    /// Zone entries: [{text, zoneId, deleted}]; the first is "No zone assigned".
    Q_PROPERTY(QVariantList zoneItems READ zoneItems NOTIFY zoneItemsChanged)
    /// The chosen zone entry; -1 when the selected zone is not among the entries.
    Q_PROPERTY(int zoneIndex READ zoneIndex WRITE setZoneIndex NOTIFY zoneIndexChanged)
    /// Visit-frequency entries: [{text, visitId, deleted, days, twiceDaily}]; the first is
    /// "No frequency".
    Q_PROPERTY(QVariantList visitItems READ visitItems NOTIFY visitItemsChanged)
    Q_PROPERTY(int visitIndex READ visitIndex WRITE setVisitIndex NOTIFY visitIndexChanged)
public:
    explicit ClientFormState(QObject* parent = nullptr);
    ~ClientFormState() override;

    QVariant client() const { return _clientInput; }
    void setClient(const QVariant& client);
    ClientForm* form() { return &_form; }
    ClientLocationListModel* locations() { return &_locations; }
    const QList<_LocationItem>& locationItems() const { return _locations.items(); }
    bool loading() const { return _loading; }
    bool saving() const { return _saving; }
    virtual bool editing() const = 0;
    QString title() const;
    QString submitText() const;
    QVariantList zoneItems() const { return _zoneItems; }
    int zoneIndex() const;
    void setZoneIndex(int index);
    QVariantList visitItems() const { return _visitItems; }
    int visitIndex() const;
    void setVisitIndex(int index);

    const QList<Zone>& zones() const { return _zones; }
    const QList<VisitDefinition>& visitDefinitions() const { return _visits; }
    /// The client as the server holds it, as far as this form knows; none before a creation.
    const std::optional<Client>& storedClient() const { return _stored; }

    /// The API used by the form; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Fills the form from the input client and loads the drop-down lists (once).
    QCoro::Task<> open();
    /// Loads the zones, then the visit definitions.
    QCoro::Task<> _loadFormData();
    QVariantList _buildZoneItems() const;
    QVariantList _buildVisitItems() const;

    /// Validates and saves; true when everything was written. Refused (false) while a save runs.
    virtual QCoro::Task<bool> _save() = 0;
    /// The save button.
    Q_INVOKABLE void save() { _save(); }

    // QQmlParserStatus: a form made by QML opens at once.
    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void clientChanged();
    void loadingChanged();
    void savingChanged();
    void editingChanged();
    void zoneItemsChanged();
    void zoneIndexChanged();
    void visitItemsChanged();
    void visitIndexChanged();
    /// The drop-down lists are loaded (or failed to load).
    void formDataLoaded();
    /// A save ended; `ok` false when it was refused or failed.
    void saveFinished(bool ok);

protected:
    /// The panel forgets a selected zone or visit definition that the loaded lists lack; the
    /// page keeps it.
    virtual bool _dropsUnknownSelection() const = 0;
    /// The locations of the given client, in the order the variant shows them.
    virtual QList<_LocationItem> _initialLocations(const Client& client) const;

    /// Checks the fields against the stored client; on a refusal shows the coordinate's
    /// message (name and address messages stay under their fields). None when refused.
    std::optional<ClientForm::Values> _checkForm();
    /// The update body for the stored client.
    ClientUpdate _updateBody(const ClientForm::Values& values) const;
    /// The failure notice of a write ("Error: ..." or the server-unavailable text).
    static void _showFailure(std::exception_ptr failure);

    void _setSaving(bool on);
    void _setStored(std::optional<Client> client);
    std::optional<Client> _given;   ///< the input client, as read when the form opened
    std::optional<Client> _stored;  ///< what the server holds, moved after each success

private:
    void _rebuildItems();
    void _setLoading(bool on);
    void _retranslate();

    QPointer<ApiService> _apiOverride;
    QVariant _clientInput;
    ClientForm _form;
    ClientLocationListModel _locations;
    QList<Zone> _zones;
    QList<VisitDefinition> _visits;
    QVariantList _zoneItems;
    QVariantList _visitItems;
    bool _loading = true;
    bool _saving = false;
    bool _opened = false;
    /// The stored zone or visit id was unknown to the loaded lists and dropped by the panel:
    /// not the user's doing, so an update does not clear it on the server.
    bool _zoneDropped = false;
    bool _visitDropped = false;
};

} // namespace tournel
