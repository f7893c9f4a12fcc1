#include "HomeBadges.h"

#include <QVariantMap>

namespace tournel {

namespace {

void add(QList<HomeBadge>& out, CompletionLevel level, int count, QString (*text)(int)) {
    if (count > 0)
        out.append({level, count, text(count)});
}

} // namespace

QList<HomeBadge> HomeBadges::clientCard(const ClientFigures& f) {
    QList<HomeBadge> out;
    add(out, CompletionLevel::critical, f.withSerialProblems,
        [](int n) { return tr("%n client(s) have machines without valid serial", nullptr, n); });
    add(out, CompletionLevel::friction, f.withPlanningDataMissing,
        [](int n) { return tr("%n client(s): zone, frequency or GPS missing", nullptr, n); });
    add(out, CompletionLevel::comfort, f.withIncompleteContact,
        [](int n) { return tr("%n client(s): incomplete contact info", nullptr, n); });
    return out;
}

QList<HomeBadge> HomeBadges::machineCard(const MachineFigures& f) {
    QList<HomeBadge> out;
    add(out, CompletionLevel::critical, f.withoutClient,
        [](int n) { return tr("%n machine(s) without client", nullptr, n); });
    add(out, CompletionLevel::critical, f.duplicateSerials,
        [](int n) { return tr("%n duplicate serial(s)", nullptr, n); });
    add(out, CompletionLevel::critical, f.temporarySerials,
        [](int n) { return tr("%n temporary serial(s)", nullptr, n); });
    add(out, CompletionLevel::friction, f.withoutLocation,
        [](int n) { return tr("%n machine(s) without location", nullptr, n); });
    return out;
}

QList<HomeBadge> HomeBadges::routeCard(const RouteFigures& f) {
    QList<HomeBadge> out;
    add(out, CompletionLevel::friction, f.withoutOperator,
        [](int n) { return tr("%n route(s) without operator", nullptr, n); });
    return out;
}

QVariantList HomeBadges::toVariantList(const QList<HomeBadge>& badges) {
    QVariantList out;
    out.reserve(badges.size());
    for (const HomeBadge& b : badges) {
        out.append(QVariantMap{{QStringLiteral("level"), int(b.level)},
                               {QStringLiteral("count"), b.count},
                               {QStringLiteral("tooltip"), b.tooltip}});
    }
    return out;
}

} // namespace tournel
