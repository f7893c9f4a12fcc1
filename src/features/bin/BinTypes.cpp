/*
 * Holds the fixed table of the eight bin types and answers lookups by key against it. label,
 * referenceHeading, referenceColor and referenceIcon each go through find. For a key not in the
 * table they fall back to the key itself, a plural text, "orange" or the "info" icon. Labels are
 * stored untranslated and translated on each call, so a language change shows on the next read.
 */
#include "BinTypes.h"

#include <array>

namespace tournel {

namespace {

// QT_TRANSLATE_NOOP only marks the texts for extraction under the context "BinTypes"; the stored
// pointers stay in the source language until translate is called.
const std::array<BinType, 8> kTypes = {{
    {"zones", QT_TRANSLATE_NOOP("BinTypes", "Zones"), "place",
     QT_TRANSLATE_NOOP("BinTypes", "Clients"), "people", "blue"},
    {"clients", QT_TRANSLATE_NOOP("BinTypes", "Clients"), "people",
     QT_TRANSLATE_NOOP("BinTypes", "Machines"), "local_cafe", "green"},
    {"client_locations", QT_TRANSLATE_NOOP("BinTypes", "Locations"), "pin_drop",
     QT_TRANSLATE_NOOP("BinTypes", "Machines"), "local_cafe", "green"},
    {"visit_definitions", QT_TRANSLATE_NOOP("BinTypes", "Visit freq."), "calendar",
     QT_TRANSLATE_NOOP("BinTypes", "Clients"), "people", "blue"},
    {"categories", QT_TRANSLATE_NOOP("BinTypes", "Categories"), "category",
     QT_TRANSLATE_NOOP("BinTypes", "Items"), "inventory", "orange"},
    {"items", QT_TRANSLATE_NOOP("BinTypes", "Items"), "inventory",
     QT_TRANSLATE_NOOP("BinTypes", "Machine types"), "view_module", "indigo"},
    {"machine_types", QT_TRANSLATE_NOOP("BinTypes", "Machine types"), "view_module",
     QT_TRANSLATE_NOOP("BinTypes", "Machines"), "local_cafe", "green"},
    {"machines", QT_TRANSLATE_NOOP("BinTypes", "Machines"), "local_cafe",
     QT_TRANSLATE_NOOP("BinTypes", "Routes"), "map", "teal"},
}};

} // namespace

std::span<const BinType> BinTypes::all() {
    return kTypes;
}

QStringList BinTypes::keys() {
    QStringList keys;
    for (const BinType& t : kTypes)
        keys << QLatin1String(t.key);
    return keys;
}

const BinType* BinTypes::find(const QString& key) {
    for (const BinType& t : kTypes) {
        // Exact, case-sensitive match. The returned pointer points into the static table, so it
        // stays valid for the life of the program.
        if (key == QLatin1String(t.key))
            return &t;
    }
    return nullptr;
}

QString BinTypes::label(const QString& key) {
    const BinType* t = find(key);
    return t ? QCoreApplication::translate("BinTypes", t->label) : key;
}

QString BinTypes::referenceHeading(const QString& key, int count) {
    if (const BinType* t = find(key))
        return QCoreApplication::translate("BinTypes", t->referenceLabel);
    // `count` matters only here, where %n picks the plural form; a known key's heading ignores it.
    return QCoreApplication::translate("BinTypes", "%n active reference(s)", nullptr, count);
}

QString BinTypes::referenceColor(const QString& key) {
    const BinType* t = find(key);
    return QLatin1String(t ? t->referenceColor : "orange");
}

QString BinTypes::referenceIcon(const QString& key) {
    const BinType* t = find(key);
    return iconUrl(QLatin1String(t ? t->referenceIcon : "info"));
}

QString BinTypes::iconUrl(const QString& name) {
    static const QStringList own = {QStringLiteral("pin_drop")};
    // Only names listed in `own` come from the Bin module: "pin_drop" resolves under Bin/icons,
    // while "people" or "info" resolve under Ui/icons.
    const QLatin1String module(own.contains(name) ? "Bin" : "Ui");
    return QStringLiteral("qrc:/qt/qml/Tournel/%1/icons/%2.svg").arg(module, name);
}

} // namespace tournel
