#pragma once

// The day plans' settings of this workstation, in the preferences store: the depot (name and
// coordinates, none by default), the start time, the average speed and the service time per
// machine. Typed values are read with the C locale whatever the interface language; a value
// that is not valid is refused with a message and nothing is stored.

#include "DayRoute.h"

#include <QString>

#include <optional>

namespace tournel {

namespace DayPlanSettings {

std::optional<Depot> depot();
DayTiming timing();

/// Stores the depot; the refusal's text, or "" when stored.
QString setDepot(const QString& name, const QString& latitudeText, const QString& longitudeText);
void clearDepot();
/// Stores the three timing settings together; the refusal's text, or "" when stored.
QString setTiming(const QString& startText, const QString& speedText, const QString& serviceText);

/// Parsers shared with the form: nothing when the text is refused (with `error` set).
std::optional<double> parseCoordinate(const QString& text, double limit, QString* error);
std::optional<int> parseClock(const QString& text, QString* error);
std::optional<double> parseNumber(const QString& text, double min, double max, QString* error);

} // namespace DayPlanSettings

} // namespace tournel
