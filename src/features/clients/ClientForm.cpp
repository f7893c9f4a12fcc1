/*
 * Keeps the client form's typed texts and selections, checks them into the values to send, and
 * turns those values into create and update bodies. Setters emit fieldsChanged or selectionChanged
 * only on a real change. check reads every field through _problems, publishes the messages through
 * _setErrors and returns values only when no message is set. updateBody and applyUpdate share one
 * rule for optional texts: absent leaves the field, empty clears it, and any other text replaces
 * it.
 */
#include "ClientForm.h"

#include <QLocale>

#include <cmath>

namespace tournel {

CoordinateReading readCoordinate(const QString& text, Coordinate which, bool stored) {
    const bool latitude = which == Coordinate::latitude;
    const QString t = text.trimmed();
    // Blank is accepted as no value unless the client already has this coordinate on the server.
    if (t.isEmpty()) {
        if (stored)
            return {std::nullopt,
                    ClientForm::tr("Coordinates can be changed but not removed")};
        return {};
    }
    // The C locale with group separators refused: "45,5" is not read as 455 nor as 45.5.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) {
        return {std::nullopt, latitude
                                  ? ClientForm::tr("Latitude must be a number, e.g. -20.2471")
                                  : ClientForm::tr("Longitude must be a number, e.g. 57.4930")};
    }
    const double limit = latitude ? 90.0 : 180.0;
    // The bounds are inclusive: 90 and -180 pass, 90.0001 does not.
    if (value < -limit || value > limit) {
        return {std::nullopt, latitude ? ClientForm::tr("Latitude must be between -90 and 90")
                                       : ClientForm::tr("Longitude must be between -180 and 180")};
    }
    return {value, {}};
}

QString coordinateText(double value) {
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    // 45 is written "45" in the shortest form and becomes "45.0", while 45.5 stays "45.5". An
    // exponent form such as "1e+21" is left as it is, so no ".0" is added after the exponent.
    if (!text.contains(u'.') && !text.contains(u'e') && std::isfinite(value))
        text += QStringLiteral(".0");
    return text;
}

void ClientForm::_set(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    emit fieldsChanged();
}

// An empty id means no selection, as in the completeness rules.
void ClientForm::setZoneId(std::optional<QString> id) {
    // Turning "" into none keeps a single way of saying there is no selection, so the comparison
    // below and the value sent agree.
    if (id && id->isEmpty())
        id.reset();
    if (_zoneId == id)
        return;
    _zoneId = std::move(id);
    emit selectionChanged();
}

void ClientForm::setVisitId(std::optional<QString> id) {
    if (id && id->isEmpty())
        id.reset();
    if (_visitId == id)
        return;
    _visitId = std::move(id);
    emit selectionChanged();
}

void ClientForm::fill(const Client& client) {
    // The fields are assigned directly rather than through _set, so a whole fill emits
    // fieldsChanged once instead of once per field.
    _name = client.name;
    _address = client.address;
    _phone = client.phone.value_or(QString());
    _email = client.email.value_or(QString());
    _latitude = client.latitude ? coordinateText(*client.latitude) : QString();
    _longitude = client.longitude ? coordinateText(*client.longitude) : QString();
    emit fieldsChanged();
    setZoneId(client.zoneId);
    setVisitId(client.visitId);
    // Clearing the messages means a client loaded after a refused save shows no stale errors.
    _setErrors({});
}

void ClientForm::clear() {
    _name.clear();
    _address.clear();
    _phone.clear();
    _email.clear();
    _latitude.clear();
    _longitude.clear();
    emit fieldsChanged();
    setZoneId(std::nullopt);
    setVisitId(std::nullopt);
    _setErrors({});
}

ClientForm::Problems ClientForm::_problems(const std::optional<Client>& stored) const {
    Problems p;
    if (_name.trimmed().isEmpty())
        p.name = tr("Name is required");
    if (_address.trimmed().isEmpty())
        p.address = tr("Address is required");
    const CoordinateReading lat =
        readCoordinate(_latitude, Coordinate::latitude, stored && stored->latitude.has_value());
    const CoordinateReading lng =
        readCoordinate(_longitude, Coordinate::longitude, stored && stored->longitude.has_value());
    p.latitude = lat.error;
    p.longitude = lng.error;
    p.latitudeValue = lat.value;
    p.longitudeValue = lng.value;
    return p;
}

QString ClientForm::validate() const {
    // No stored client is passed, so a blank coordinate never gives a message here; only malformed
    // or out-of-range coordinates do.
    const Problems p = _problems(std::nullopt);
    for (const QString& message : {p.name, p.address, p.latitude, p.longitude})
        if (!message.isEmpty())
            return message;
    return {};
}

std::optional<ClientForm::Values> ClientForm::check(const std::optional<Client>& stored) {
    const Problems p = _problems(stored);
    // The messages are published before the early return, so a refused save shows them under the
    // fields.
    _setErrors(p);
    if (!p.name.isEmpty() || !p.address.isEmpty() || !p.latitude.isEmpty() || !p.longitude.isEmpty())
        return std::nullopt;
    auto optionalText = [](const QString& text) -> std::optional<QString> {
        const QString t = text.trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    Values v;
    v.name = _name.trimmed();
    v.address = _address.trimmed();
    v.zoneId = _zoneId;
    v.visitId = _visitId;
    v.phone = optionalText(_phone);
    v.email = optionalText(_email);
    v.latitude = p.latitudeValue;
    v.longitude = p.longitudeValue;
    return v;
}

QString ClientForm::coordinateError() const {
    // The latitude message wins when both are set.
    return _latitudeError.isEmpty() ? _longitudeError : _latitudeError;
}

void ClientForm::_setErrors(const Problems& p) {
    if (_nameError == p.name && _addressError == p.address && _latitudeError == p.latitude &&
        _longitudeError == p.longitude)
        return;
    _nameError = p.name;
    _addressError = p.address;
    _latitudeError = p.latitude;
    _longitudeError = p.longitude;
    emit errorsChanged();
}

ClientCreate ClientForm::createBody(const Values& values, const QString& clientId) {
    ClientCreate body;
    body.clientId = clientId;
    body.name = values.name;
    body.address = values.address;
    body.zoneId = values.zoneId;
    body.visitId = values.visitId;
    body.phone = values.phone;
    body.email = values.email;
    body.latitude = values.latitude;
    body.longitude = values.longitude;
    return body;
}

namespace {
/// The form's value; the empty text when the form cleared a stored, non-empty text.
std::optional<QString> sentText(const std::optional<QString>& typed,
                                const std::optional<QString>& stored) {
    if (typed && !typed->isEmpty())
        return typed;
    if (stored && !stored->isEmpty())
        return QString(QLatin1String(""));
    return std::nullopt;
}
} // namespace

ClientUpdate ClientForm::updateBody(const Values& values, const Client& stored) {
    ClientUpdate body;
    body.name = values.name;
    body.address = values.address;
    body.zoneId = sentText(values.zoneId, stored.zoneId);
    body.visitId = sentText(values.visitId, stored.visitId);
    body.phone = sentText(values.phone, stored.phone);
    body.email = sentText(values.email, stored.email);
    // A stored coordinate that was cleared never gets here (`check` refuses it).
    body.latitude = values.latitude;
    body.longitude = values.longitude;
    return body;
}

void ClientForm::applyUpdate(Client& stored, const ClientUpdate& body) {
    stored.name = body.name;
    stored.address = body.address;
    auto apply = [](std::optional<QString>& field, const std::optional<QString>& sent) {
        // A text absent from the body leaves the stored field; an empty one becomes none, the
        // reverse of how updateBody encoded it.
        if (sent)
            field = sent->isEmpty() ? std::nullopt : sent;
    };
    apply(stored.zoneId, body.zoneId);
    apply(stored.visitId, body.visitId);
    apply(stored.phone, body.phone);
    apply(stored.email, body.email);
    // Coordinates can only be set or left as they are, never cleared, in line with readCoordinate
    // refusing to blank a stored one.
    if (body.latitude)
        stored.latitude = body.latitude;
    if (body.longitude)
        stored.longitude = body.longitude;
}

} // namespace tournel
