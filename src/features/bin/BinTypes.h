#pragma once

// The kinds of records the bin holds, by type key: the key sent to the API, the label of the
// type list, and how the live records that still refer to a deleted one are headed.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <span>

namespace tournel {

struct BinType {
    /// Sent as the `type` query of getBinItems and as `entityType` of restore and purge.
    const char* key;
    /// Untranslated label of the type list (context "BinTypes").
    const char* label;
    /// Icon of the type list (see `iconUrl`).
    const char* icon;
    /// Untranslated heading of the active references (context "BinTypes").
    const char* referenceLabel;
    const char* referenceIcon;
    /// Material colour name of the references ("blue", "green", ...).
    const char* referenceColor;
};

class BinTypes {
public:
    /// The eight types, in the order of the type list and of loading.
    static std::span<const BinType> all();
    static QStringList keys();
    /// The type of a key, or null for a key the program does not know.
    static const BinType* find(const QString& key);

    /// The type list's label in the interface language; an unknown key is its own label.
    static QString label(const QString& key);
    /// The heading of the active references: the type's reference label, or for an unknown key
    /// "1 active reference" / "{n} active references".
    static QString referenceHeading(const QString& key, int count);
    /// Colour name of the references ("orange" for an unknown key).
    static QString referenceColor(const QString& key);
    static QString referenceIcon(const QString& key);
    /// The qrc URL of an icon named in the table: the bin's own icons, else the theme's.
    static QString iconUrl(const QString& name);
};

} // namespace tournel
