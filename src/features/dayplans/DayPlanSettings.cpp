/*
 * Reads and writes the day plans' settings through `Preferences::open()`. Before anything is
 * stored, the parsers check typed text: numbers in the C locale against an inclusive range, times
 * as HH:MM. Each setter checks all of its fields before writing any, then syncs and returns a
 * refusal text if the store reports an error. The readers check the stored values again: a missing
 * or invalid depot gives no depot, and each invalid timing field keeps its `DayTiming` default.
 */
#include "DayPlanSettings.h"

#include "storage/AppDirs.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace tournel::DayPlanSettings {

namespace {

// Readers and writers share these keys; renaming one would make an earlier stored value
// unreachable.
const QString kDepotName = QStringLiteral("day_plans/depot_name");
const QString kDepotLatitude = QStringLiteral("day_plans/depot_latitude");
const QString kDepotLongitude = QStringLiteral("day_plans/depot_longitude");
const QString kStart = QStringLiteral("day_plans/start_minutes");
const QString kSpeed = QStringLiteral("day_plans/speed_kmh");
const QString kService = QStringLiteral("day_plans/service_minutes");

} // namespace

std::optional<double> parseNumber(const QString& text, double min, double max, QString* error) {
    bool ok = false;
    // The C locale accepts "12.5" and refuses "12,5" whatever the interface language. Surrounding
    // spaces are trimmed first.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // If the parse gives infinity or NaN, the text is refused as not a number.
    if (!ok || !std::isfinite(v)) {
        if (error)
            *error = QCoreApplication::translate("DayPlanSettings", "Not a number: %1 (use a point for decimals)").arg(text.trimmed());
        return std::nullopt;
    }
    // Both bounds are inclusive: with 1 and 200, "200" is accepted and "200.01" gets the range
    // message. `error` may be null when only the result matters.
    if (v < min || v > max) {
        if (error)
            *error = QCoreApplication::translate("DayPlanSettings", "%1 is outside %2 to %3").arg(text.trimmed(), QLocale::c().toString(min), QLocale::c().toString(max));
        return std::nullopt;
    }
    return v;
}

// The range is symmetric: a limit of 90 accepts -90 to 90.
std::optional<double> parseCoordinate(const QString& text, double limit, QString* error) {
    return parseNumber(text, -limit, limit, error);
}

std::optional<int> parseClock(const QString& text, QString* error) {
    // Hours run 0–23, with or without a leading zero, and minutes need two digits from 00 to 59:
    // "8:05" passes, "24:00" and "08:5" do not. The static pattern is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^([01]?\\d|2[0-3]):([0-5]\\d)$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        if (error)
            *error = QCoreApplication::translate("DayPlanSettings", "Not a time: %1 (use HH:MM, for example 08:00)").arg(text.trimmed());
        return std::nullopt;
    }
    // The result is minutes since midnight: "08:30" gives 8 × 60 + 30 = 510.
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

std::optional<Depot> depot() {
    const auto prefs = Preferences::open();
    // Both coordinates must be stored; a missing name simply reads as an empty string.
    if (!prefs->contains(kDepotLatitude) || !prefs->contains(kDepotLongitude))
        return std::nullopt;
    bool okLat = false, okLon = false;
    Depot d;
    d.name = prefs->value(kDepotName).toString();
    d.latitude = prefs->value(kDepotLatitude).toDouble(&okLat);
    d.longitude = prefs->value(kDepotLongitude).toDouble(&okLon);
    // A stored coordinate that does not convert or is out of range gives no depot at all rather
    // than a partial one.
    if (!okLat || !okLon || std::abs(d.latitude) > 90 || std::abs(d.longitude) > 180)
        return std::nullopt;
    return d;
}

// Each field is checked on its own, so one bad value keeps its default without affecting the other
// two.
DayTiming timing() {
    const auto prefs = Preferences::open();
    DayTiming t;
    bool ok = false;
    const int start = prefs->value(kStart).toInt(&ok);
    // A stored start must be in 0..1439 minutes; a missing key gives `ok` false and keeps the
    // default.
    if (ok && start >= 0 && start < 24 * 60)
        t.startMinutes = start;
    const double speed = prefs->value(kSpeed).toDouble(&ok);
    // Any positive speed up to 200 is accepted here, though `setTiming` stores only 1 to 200.
    if (ok && speed > 0 && speed <= 200)
        t.speedKmh = speed;
    const double service = prefs->value(kService).toDouble(&ok);
    if (ok && service >= 0 && service <= 240)
        t.serviceMinutesPerMachine = service;
    return t;
}

QString setDepot(const QString& name, const QString& latitudeText, const QString& longitudeText) {
    QString error;
    // `error` is reused by both parses, and only the first failure is returned, with its field
    // prefix, for example "Latitude: 91 is outside -90 to 90".
    const auto lat = parseCoordinate(latitudeText, 90, &error);
    if (!lat)
        return QCoreApplication::translate("DayPlanSettings", "Latitude: %1").arg(error);
    const auto lon = parseCoordinate(longitudeText, 180, &error);
    if (!lon)
        return QCoreApplication::translate("DayPlanSettings", "Longitude: %1").arg(error);
    // The store is opened only after both coordinates have passed, so refused input leaves the
    // stored depot unchanged.
    const auto prefs = Preferences::open();
    prefs->setValue(kDepotName, name.trimmed());
    prefs->setValue(kDepotLatitude, *lat);
    prefs->setValue(kDepotLongitude, *lon);
    // The status is checked after an explicit sync, so a failed write turns into a refusal text
    // instead of an empty result.
    prefs->sync();
    if (prefs->status() != QSettings::NoError)
        return QCoreApplication::translate("DayPlanSettings", "The settings cannot be written");
    return {};
}

// The three keys are removed with no sync and no status check, so this reports no failure.
void clearDepot() {
    const auto prefs = Preferences::open();
    prefs->remove(kDepotName);
    prefs->remove(kDepotLatitude);
    prefs->remove(kDepotLongitude);
}

QString setTiming(const QString& startText, const QString& speedText, const QString& serviceText) {
    QString error;
    const auto start = parseClock(startText, &error);
    if (!start)
        return QCoreApplication::translate("DayPlanSettings", "Start time: %1").arg(error);
    // The speed minimum of 1 keeps later time calculations away from a zero or negative speed;
    // service time may be 0.
    const auto speed = parseNumber(speedText, 1, 200, &error);
    if (!speed)
        return QCoreApplication::translate("DayPlanSettings", "Average speed: %1").arg(error);
    const auto service = parseNumber(serviceText, 0, 240, &error);
    if (!service)
        return QCoreApplication::translate("DayPlanSettings", "Service time: %1").arg(error);
    const auto prefs = Preferences::open();
    prefs->setValue(kStart, *start);
    prefs->setValue(kSpeed, *speed);
    prefs->setValue(kService, *service);
    prefs->sync();
    if (prefs->status() != QSettings::NoError)
        return QCoreApplication::translate("DayPlanSettings", "The settings cannot be written");
    return {};
}

} // namespace tournel::DayPlanSettings
