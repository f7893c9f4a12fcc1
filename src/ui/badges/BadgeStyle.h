#pragma once

// The colours and data of the completeness badges for QML. The colours come from the rules in
// core (`levelColors`); the badge lists from `CompletionBadges::badges`, so the views only draw.

#include "quality/CompletionBadges.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tournel {

/// `CompletionLevel` for QML: CompletionLevel.Critical, .Friction, .Comfort.
namespace completion_level_qml {
Q_NAMESPACE
QML_NAMED_ELEMENT(CompletionLevel)
enum Value {
    Critical = int(CompletionLevel::critical),
    Friction = int(CompletionLevel::friction),
    Comfort = int(CompletionLevel::comfort),
};
Q_ENUM_NS(Value)
} // namespace completion_level_qml

/// Badge colours by level, for `LevelBadge`.
class BadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The pill's fill of a level (a `CompletionLevel` value; later values are grey).
    Q_INVOKABLE QColor background(int level) const;
    /// The count's colour of a level.
    Q_INVOKABLE QColor foreground(int level) const;

    /// The badges to draw as QML reads them: [{level, count, tooltip, gapBefore}], critical
    /// first, only those whose count is not 0.
    static QVariantList toVariantList(const CompletionBadges& badges);
};

} // namespace tournel
