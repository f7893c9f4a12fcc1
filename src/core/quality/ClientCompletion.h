#pragma once

// How complete a client's data is. Pure functions of one client record; the labels are in the
// language of the installed translators (context "CompletionRules", English source).

#include "model/Client.h"
#include "quality/CompletionBadges.h"

#include <QString>
#include <QStringList>

namespace tournel {

/// Placeholder references that count as missing, exactly like an absent or empty value.
inline const QString kDefaultZoneId = QStringLiteral("zone-default");
inline const QString kDefaultVisitId = QStringLiteral("0xDefault");

/// Missing contact data, in order: "Phone" when the phone is absent or empty, "Email" when
/// the e-mail is. A text of spaces only is present.
QStringList getComfortFields(const Client& client);

/// Missing planning data, in order: "Zone" (absent, empty or "zone-default"), "Visit
/// Frequency" (absent, empty or "0xDefault"), "GPS" once when either coordinate is absent.
/// Texts are compared exactly.
QStringList getFrictionFields(const Client& client);

/// "1 machine with ID issue" / "{n} machines with ID issues" (for n >= 1).
QString machinesWithIdIssueText(int n);
/// "1 machine without location" / "{n} machines without location" (for n >= 1).
QString machinesWithoutLocationText(int n);

/// The badge group of a client row (`MultiLevelCompletionBadges`): critical = the server's
/// critical machine count; friction = missing planning fields + machines without location;
/// comfort = missing contact fields. The friction tooltip reads e.g.
/// "Zone, GPS + 2 machines without location". Negative server counts read as 0.
CompletionBadges multiLevelCompletionBadges(const Client& client);

} // namespace tournel
