#pragma once

#include "ClientFormState.h"

namespace tournel {

/// State of the client form's page (`ClientFormScreen`, routes "/clients/new" and
/// "/clients/edit"): one form with the locations below the fields. Location changes are
/// collected here and sent, one request after the other, when the form is saved.
///
/// A save that fails half-way keeps what the server accepted: after each request that succeeds
/// the stored client moves on (the created client, each location's new id), so saving again
/// carries on from where it stopped instead of creating the client a second time.
class ClientFormScreenState : public ClientFormState {
    Q_OBJECT
    QML_ELEMENT
public:
    using ClientFormState::ClientFormState;

    /// The page edits when it was given a client.
    bool editing() const override { return _given.has_value(); }

    QCoro::Task<bool> _save() override;

    /// The location dialog's check of a description: the hint when it is blank, "Description"
    /// when another row (not `editingIndex`) has it ignoring case, empty when accepted.
    Q_INVOKABLE QString locationDialogError(const QString& text, int editingIndex = -1) const;
    /// Appends a location that is not on the server yet; refused while saving.
    Q_INVOKABLE bool _addLocation(const QString& description);
    /// Changes a row's description, keeping its id; refused while saving.
    Q_INVOKABLE bool _editLocation(int index, const QString& description);
    /// Removes a row; nothing is sent before saving. Refused while saving.
    Q_INVOKABLE bool _removeLocation(int index);

    /// The hint of the location field, also the dialog's message for a blank description.
    static QString locationHint();

signals:
    /// Everything was saved: the page goes back.
    void finished();

protected:
    bool _dropsUnknownSelection() const override { return false; }

private:
    /// The location requests of a save, each one moving the stored client on its success.
    QCoro::Task<> _sendLocations(ApiService& api, QString clientId);
};

} // namespace tournel
