#include "quality/CompletionBadges.h"

namespace tournel {

LevelColors levelColors(CompletionLevel level) {
    switch (level) {
    case CompletionLevel::critical:
        return {QStringLiteral("#FFCDD2"), QStringLiteral("#D32F2F")};
    case CompletionLevel::friction:
        return {QStringLiteral("#FFE0B2"), QStringLiteral("#EF6C00")};
    case CompletionLevel::comfort:
        break;
    }
    return {QStringLiteral("#E0E0E0"), QStringLiteral("#616161")};
}

QList<CompletionBadge> CompletionBadges::badges() const {
    QList<CompletionBadge> out;
    if (criticalCount > 0)
        out.append({CompletionLevel::critical, criticalCount, criticalTooltip, false});
    if (frictionCount > 0)
        out.append({CompletionLevel::friction, frictionCount, frictionTooltip, !out.isEmpty()});
    if (comfortCount > 0)
        out.append({CompletionLevel::comfort, comfortCount, comfortTooltip, !out.isEmpty()});
    return out;
}

} // namespace tournel
