#include "badges/BadgeStyle.h"

#include <QVariantMap>

namespace tournel {

namespace {

CompletionLevel levelOf(int level) {
    // The colour follows the position: first red, second orange, any later one grey.
    if (level <= int(CompletionLevel::critical))
        return CompletionLevel::critical;
    if (level == int(CompletionLevel::friction))
        return CompletionLevel::friction;
    return CompletionLevel::comfort;
}

} // namespace

QColor BadgeStyle::background(int level) const {
    return QColor(levelColors(levelOf(level)).background);
}

QColor BadgeStyle::foreground(int level) const {
    return QColor(levelColors(levelOf(level)).text);
}

QVariantList BadgeStyle::toVariantList(const CompletionBadges& badges) {
    QVariantList out;
    for (const CompletionBadge& b : badges.badges()) {
        out.append(QVariantMap{{QStringLiteral("level"), int(b.level)},
                               {QStringLiteral("count"), b.count},
                               {QStringLiteral("tooltip"), b.tooltip},
                               {QStringLiteral("gapBefore"), b.gapBefore}});
    }
    return out;
}

} // namespace tournel
