#pragma once

// The numbered warnings of the home cards, in the order they stand on each card, with their
// sentences in the interface language.

#include "HomeFigures.h"
#include "quality/CompletionBadges.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tournel {

/// One warning badge of a card: a pill holding the count, tinted by its level, with the
/// sentence as tooltip.
struct HomeBadge {
    CompletionLevel level = CompletionLevel::critical;
    int count = 0;
    QString tooltip;
    friend bool operator==(const HomeBadge&, const HomeBadge&) = default;
};

class HomeBadges {
    Q_DECLARE_TR_FUNCTIONS(HomeBadges)
public:
    /// Serial problems (red), planning data missing (orange), incomplete contact (grey); only
    /// the figures above 0.
    static QList<HomeBadge> clientCard(const ClientFigures& f);
    /// Without client (red), duplicate serials (red), temporary serials (red), without
    /// location (orange); only the figures above 0.
    static QList<HomeBadge> machineCard(const MachineFigures& f);
    /// Routes without operator (orange) when there are any.
    static QList<HomeBadge> routeCard(const RouteFigures& f);

    /// As QML reads them: [{level, count, tooltip}].
    static QVariantList toVariantList(const QList<HomeBadge>& badges);
};

} // namespace tournel
