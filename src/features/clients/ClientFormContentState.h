#pragma once

#include "ClientFormState.h"

namespace tournel {

/// State of the client form's panel (`ClientFormContent`): in the clients list's side panel
/// and as the dashboard's client-form screen. Fields on the "Infos" tab; while editing, the
/// "Locations" tab sends every location change at once.
///
/// After a creation the panel stays open and edits the new client (Locations tab shown). The
/// name and address are checked whichever tab is shown; when one is missing the Infos tab is
/// shown.
class ClientFormContentState : public ClientFormState {
    Q_OBJECT
    QML_ELEMENT
    /// The shown tab: 0 "Infos", 1 "Locations" (only while editing).
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    /// The text of the "Add location" field; kept when an addition fails.
    Q_PROPERTY(QString addLocationText READ addLocationText WRITE setAddLocationText NOTIFY
                   addLocationTextChanged)
    /// A location request runs; another one is refused until it ends.
    Q_PROPERTY(bool locationBusy READ locationBusy NOTIFY locationBusyChanged)
public:
    enum Tab { InfosTab = 0, LocationsTab = 1 };
    Q_ENUM(Tab)

    using ClientFormState::ClientFormState;

    bool editing() const override { return _stored.has_value(); }
    /// The client being edited (the created one, else the given one); empty when creating.
    QString _clientId() const { return _stored ? _stored->clientId : QString(); }
    bool _isEditing() const { return editing(); }

    int currentTab() const { return _currentTab; }
    void setCurrentTab(int tab);
    QString addLocationText() const { return _addLocationText; }
    void setAddLocationText(const QString& text);
    bool locationBusy() const { return _locationBusy; }

    QCoro::Task<bool> _save() override;
    /// Adds the "Add location" field's text as a new location (sent at once).
    QCoro::Task<bool> _addLocationFromField();
    /// Renames a location; its id follows the new description. Locations are kept in the order
    /// of `_sortLocations` (`ClientLocationListModel::sortedRow`) as they are added and renamed.
    QCoro::Task<bool> _renameLocation(int index, QString text);
    /// Deletes a location (no confirmation).
    QCoro::Task<bool> _removeLocation(int index);

    Q_INVOKABLE void addLocationFromField() { _addLocationFromField(); }
    /// Starts a rename; false when nothing is sent (blank or unchanged text, or another
    /// location request running), so the view puts the description back.
    Q_INVOKABLE bool renameLocation(int index, const QString& text);
    Q_INVOKABLE void removeLocation(int index) { _removeLocation(index); }

signals:
    void currentTabChanged();
    void addLocationTextChanged();
    void locationBusyChanged();
    /// A creation succeeded: the list refreshes; the panel now edits `clientId`.
    void clientCreated(const QString& clientId);
    /// An update succeeded: the list closes the panel, elsewhere the panel goes back.
    void saved();
    /// A rename was not applied: the view puts the location's description back.
    void locationRenameFailed(const QString& locationId);
    /// A location request ended.
    void locationRequestFinished(bool ok);

protected:
    bool _dropsUnknownSelection() const override { return true; }
    QList<_LocationItem> _initialLocations(const Client& client) const override;

private:
    void _switchToEditMode(Client created);
    void _setLocationBusy(bool on);
    /// A location request may start: editing, none running.
    bool _locationRequestAllowed() const;

    int _currentTab = InfosTab;
    QString _addLocationText;
    bool _locationBusy = false;
};

} // namespace tournel
