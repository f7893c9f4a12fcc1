#pragma once

#include "api/ApiService.h"
#include "model/Client.h"
#include "model/ClientLocation.h"
#include "model/Machine.h"
#include "model/MachineType.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <optional>
#include <vector>

namespace tournel {

/// State of the machine form (`MachineFormContent` in the side panel or the frame,
/// `MachineFormScreen` on its own route): the serial number, known or temporary, with the
/// duplicate warning; the machine type, client and location choices; the load of the lists
/// and the save.
///
/// Drop-down entries are maps {text, state} (state: a `DependencyState` value; deleted records
/// are drawn struck through); the chosen entry is an index into them.
class MachineFormContentState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The machine to edit (a map with its JSON keys), or null to create one. Set when the form
    /// opens; it fixes the edit mode and the initial values.
    Q_PROPERTY(QVariant machine READ machine WRITE setMachine NOTIFY machineChanged)
    /// The serial numbers against which duplicates are detected.
    Q_PROPERTY(QStringList existingSerials READ existingSerials WRITE setExistingSerials NOTIFY
                   existingSerialsChanged)
    /// The page: the existing serial numbers are loaded with the lists (all machines, deleted
    /// ones included).
    Q_PROPERTY(bool loadsExistingSerials MEMBER _loadsExistingSerials NOTIFY machineChanged)
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY machineChanged)
    /// "Edit machine" or "New machine".
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    /// "Update" or "Create".
    Q_PROPERTY(QString saveText READ saveText NOTIFY textsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The failure's text form of the last load, empty when it succeeded.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadingChanged)
    /// A save is in flight (and stays on after a successful one: the form is leaving).
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

    /// The switch "I know the serial number".
    Q_PROPERTY(bool knowsSerial READ knowsSerial WRITE setKnowsSerial NOTIFY knowsSerialChanged)
    /// The editable serial field, as typed.
    Q_PROPERTY(QString serialText READ serialText WRITE setSerialText NOTIFY serialTextChanged)
    /// The serial field's rule message, empty when none.
    Q_PROPERTY(QString serialError READ serialError NOTIFY serialErrorChanged)
    /// The temporary identifier shown in the disabled field and sent when the switch is off.
    Q_PROPERTY(QString shownUid READ shownUid NOTIFY choicesChanged)
    /// The serial number typed that another machine already has, empty when none.
    Q_PROPERTY(QString duplicateSerial READ duplicateSerial NOTIFY duplicateSerialChanged)
    /// The edited machine's scheduled serial change (empty when none) and its time stamp.
    Q_PROPERTY(QString pendingSerial READ pendingSerial NOTIFY machineChanged)
    Q_PROPERTY(QString pendingSince READ pendingSince NOTIFY machineChanged)

    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY choicesChanged)
    Q_PROPERTY(int typeIndex READ typeIndex WRITE chooseType NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList clientOptions READ clientOptions NOTIFY choicesChanged)
    Q_PROPERTY(int clientIndex READ clientIndex WRITE chooseClient NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList locationOptions READ locationOptions NOTIFY choicesChanged)
    Q_PROPERTY(int locationIndex READ locationIndex WRITE chooseLocation NOTIFY choicesChanged)
    /// The location drop-down works only while a client is chosen.
    Q_PROPERTY(bool locationEnabled READ locationEnabled NOTIFY choicesChanged)
public:
    explicit MachineFormContentState(QObject* parent = nullptr);
    ~MachineFormContentState() override;

    QVariant machine() const { return _machineInput; }
    void setMachine(const QVariant& machine);
    QStringList existingSerials() const { return _existingSerials; }
    void setExistingSerials(const QStringList& serials);
    void setLoadsExistingSerials(bool on) { _loadsExistingSerials = on; }
    bool isEditMode() const { return _isEditMode; }
    QString title() const;
    QString saveText() const;

    bool loading() const { return _loading; }
    QString loadError() const { return _loadError; }
    bool saving() const { return _saving; }

    bool knowsSerial() const { return _knowsSerial; }
    void setKnowsSerial(bool on);
    QString serialText() const { return _serialText; }
    /// Stores the text and runs `_checkSerialDuplicate`.
    void setSerialText(const QString& text);
    QString serialError() const { return _serialError; }
    QString shownUid() const { return _serialForSwitchOff(); }
    QString duplicateSerial() const { return _duplicateSerial.value_or(QString()); }
    QString pendingSerial() const;
    QString pendingSince() const;

    QVariantList typeOptions() const { return _variants(_typeEntries()); }
    int typeIndex() const { return _indexOf(_typeEntries(), _typeId); }
    void chooseType(int index);
    QVariantList clientOptions() const { return _variants(_clientEntries()); }
    int clientIndex() const { return _indexOf(_clientEntries(), _clientId); }
    /// Runs `_onClientChanged` with the chosen entry's client.
    void chooseClient(int index);
    QVariantList locationOptions() const { return _variants(_locationEntries()); }
    int locationIndex() const { return _indexOf(_locationEntries(), _locationId); }
    void chooseLocation(int index);
    bool locationEnabled() const { return _clientId.has_value(); }

    const std::optional<QString>& machineTypeId() const { return _typeId; }
    const std::optional<QString>& clientId() const { return _clientId; }
    const std::optional<QString>& locationId() const { return _locationId; }
    const QList<ClientLocation>& availableLocations() const { return _availableLocations; }

    /// The API used by the form; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Loads machine types and clients (and, on the page, the machines) together; the last load
    /// requested wins.
    QCoro::Task<> _loadData();
    /// The available locations become the given client's, and a chosen location that is not
    /// among them is dropped.
    void _updateAvailableLocations(const QString& clientId);
    void _onClientChanged(std::optional<QString> clientId);
    /// The temporary identifier of the current type and location choices.
    QString _getGeneratedUid() const;
    void _checkSerialDuplicate(const QString& text);
    /// Checks the form and creates or updates the machine. Refused (false) while a save runs
    /// or when the serial field is required and blank. True when the machine was written.
    QCoro::Task<bool> _save();

    /// Starts `_loadData` ("Retry").
    Q_INVOKABLE void reload();
    /// Starts `_save` (the save button).
    Q_INVOKABLE void save();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void machineChanged();
    void existingSerialsChanged();
    void textsChanged();
    void loadingChanged();
    void savingChanged();
    void knowsSerialChanged();
    void serialTextChanged();
    void serialErrorChanged();
    void duplicateSerialChanged();
    void choicesChanged();
    /// A save succeeded (the notice is shown); the view calls `onSaved` or goes back.
    void saved(bool created);
    /// A load stored its results or its failure.
    void loaded();

private:
    struct Entry {
        std::optional<QString> id;
        QString text;
        int state = 0;  // a DependencyState value
    };
    std::vector<Entry> _typeEntries() const;
    std::vector<Entry> _clientEntries() const;
    std::vector<Entry> _locationEntries() const;
    static QVariantList _variants(const std::vector<Entry>& entries);
    static int _indexOf(const std::vector<Entry>& entries, const std::optional<QString>& id);
    /// The serial number sent while the switch is off: the stored temporary identifier when
    /// editing one whose type and location are unchanged, otherwise `_getGeneratedUid`.
    QString _serialForSwitchOff() const;
    void _setLoading(bool on, const QString& error);
    void _setSaving(bool on);
    void _setSerialError(const QString& message);
    void _retranslate();

    QPointer<ApiService> _apiOverride;
    QVariant _machineInput;
    std::optional<Machine> _machine;
    bool _machineSet = false;
    bool _isEditMode = false;
    bool _loadsExistingSerials = false;
    QStringList _existingSerials;
    bool _loading = true;
    QString _loadError;
    bool _saving = false;
    bool _knowsSerial = false;
    QString _serialText;
    QString _serialError;
    std::optional<QString> _duplicateSerial;
    std::optional<QString> _typeId;
    std::optional<QString> _clientId;
    std::optional<QString> _locationId;
    QList<MachineType> _types;
    QList<Client> _clients;
    QList<ClientLocation> _availableLocations;
    quint64 _loadGeneration = 0;
};

} // namespace tournel
