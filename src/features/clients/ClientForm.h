#pragma once

#include "masterdetail/MasterDetailForm.h"
#include "model/Client.h"

#include <QString>
#include <optional>

namespace tournel {

/// A coordinate field read for sending: its value (none when blank) or the message refusing it.
struct CoordinateReading {
    std::optional<double> value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

enum class Coordinate { latitude, longitude };

/// Reads a typed latitude or longitude with the C locale, whatever the interface language:
/// blank is none; "45,5", "abc", "nan" and values outside -90..90 (-180..180) are refused with
/// a message. `stored` says whether the edited client has this coordinate on the server: a
/// stored coordinate cannot be cleared, since an update body cannot express its removal.
CoordinateReading readCoordinate(const QString& text, Coordinate which, bool stored);

/// A coordinate as the form shows it: the shortest decimal text, "45.0" for 45.
QString coordinateText(double value);

/// The fields of the client form, shared by the panel and the page: the texts as typed, the
/// selected zone and visit definition, and the messages shown under the fields after a save
/// was refused. Values are trimmed when sent, never in the fields.
class ClientForm : public MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(ClientForm)
    QML_UNCREATABLE("The client form's state makes it.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY fieldsChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY fieldsChanged)
    /// Messages under the fields, empty when none; set when a save is refused.
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString addressError READ addressError NOTIFY errorsChanged)
    Q_PROPERTY(QString latitudeError READ latitudeError NOTIFY errorsChanged)
    Q_PROPERTY(QString longitudeError READ longitudeError NOTIFY errorsChanged)
public:
    /// What a valid form sends.
    struct Values {
        QString name;
        QString address;
        std::optional<QString> zoneId;
        std::optional<QString> visitId;
        std::optional<QString> phone;  ///< none when blank
        std::optional<QString> email;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };

    using MasterDetailForm::MasterDetailForm;

    QString name() const { return _name; }
    QString address() const { return _address; }
    QString phone() const { return _phone; }
    QString email() const { return _email; }
    QString latitude() const { return _latitude; }
    QString longitude() const { return _longitude; }
    void setName(const QString& v) { _set(_name, v); }
    void setAddress(const QString& v) { _set(_address, v); }
    void setPhone(const QString& v) { _set(_phone, v); }
    void setEmail(const QString& v) { _set(_email, v); }
    void setLatitude(const QString& v) { _set(_latitude, v); }
    void setLongitude(const QString& v) { _set(_longitude, v); }
    const std::optional<QString>& zoneId() const { return _zoneId; }
    const std::optional<QString>& visitId() const { return _visitId; }
    void setZoneId(std::optional<QString> id);
    void setVisitId(std::optional<QString> id);

    QString nameError() const { return _nameError; }
    QString addressError() const { return _addressError; }
    QString latitudeError() const { return _latitudeError; }
    QString longitudeError() const { return _longitudeError; }

    /// The stored values of a client being edited.
    void fill(const Client& client);
    void clear() override;
    /// The first message refusing a new client, empty when it may be sent.
    QString validate() const override;

    /// Checks the name and address (required, trimmed), then the coordinates against the
    /// stored client (none when creating); shows the messages under the fields and returns the
    /// values, or none when the save is refused.
    std::optional<Values> check(const std::optional<Client>& stored);
    /// The first coordinate message of the last check, empty when none.
    QString coordinateError() const;

    static ClientCreate createBody(const Values& values, const QString& clientId);
    /// An update of `stored`: a stored optional text that the form cleared is sent as the empty
    /// text (which clears it on the server); what the form and the server both lack is left out.
    static ClientUpdate updateBody(const Values& values, const Client& stored);
    /// The stored client after `body` was accepted.
    static void applyUpdate(Client& stored, const ClientUpdate& body);

signals:
    void fieldsChanged();
    void selectionChanged();
    void errorsChanged();

private:
    struct Problems {
        QString name, address, latitude, longitude;
        std::optional<double> latitudeValue, longitudeValue;
    };
    Problems _problems(const std::optional<Client>& stored) const;
    void _set(QString& field, const QString& value);
    void _setErrors(const Problems& p);

    QString _name, _address, _phone, _email, _latitude, _longitude;
    std::optional<QString> _zoneId, _visitId;
    QString _nameError, _addressError, _latitudeError, _longitudeError;
};

} // namespace tournel
