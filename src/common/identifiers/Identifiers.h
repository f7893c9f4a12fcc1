#pragma once

// Deterministic, readable identifiers made on the workstation from the name the user typed:
// a type prefix followed by a slug of the name. The same name always gives the same
// identifier; a clash with an existing record is left to the server to reject.

#include <QString>

#include <optional>

namespace tournel {

/// Lower-cases, folds accents, then keeps only a-z and 0-9, after `prefix`.
QString generateSlugId(const QString& name, const QString& prefix);

QString generateClientId(const QString& name);        // "client-..."
QString generateZoneId(const QString& name);          // "zone-..."
QString generateItemId(const QString& name);          // "item-..."
QString generateCategoryId(const QString& name);      // "cat-..."
QString generateMachineTypeId(const QString& name);   // "mt-..."

/// "site:{clientId}:{hyphenated slug of the description}".
QString generateLocationId(const QString& description, const QString& clientId);

/// Temporary serial of a machine whose real serial is not known yet:
/// "uid:{machineTypeId}:{client part}:{location part}". Callers pass "mt-default" when no
/// machine type is chosen.
QString generateMachineUid(const std::optional<QString>& locationId, const QString& machineTypeId);

} // namespace tournel
