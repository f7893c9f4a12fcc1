#pragma once

// One week of refills for an eight-operator company: 8 operators × 6 days × 4 clients × 2 machine
// visits × 2 items, about 100 kB of JSON. The cache and the history panel are measured on the
// same weeks.

#include "model/RefillSummary.h"

#include <QLatin1Char>
#include <QList>
#include <QString>

namespace tournel::bench {

/// With `operators`, a company of that size instead of eight.
inline DailySummaryResponse makeRefillWeek(int year, int week, int operators = 8) {
    DailySummaryResponse w;
    w.year = year;
    w.weekNumber = week;
    w.weekStartDate = QStringLiteral("%1-01-05").arg(year);
    for (int o = 0; o < operators; ++o) {
        OperatorSummary op{QStringLiteral("emp-operateur%1").arg(o), QStringLiteral("Opérateur Payet %1").arg(o), {}};
        for (int d = 0; d < 6; ++d) {
            DaySummary day{QStringLiteral("%1-01-%2").arg(year).arg(5 + d, 2, 10, QLatin1Char('0')), d, 8, 7,
                           QList<ClientVisits>{}};
            for (int c = 0; c < 4; ++c) {
                ClientVisits client{QStringLiteral("client-boulangeriehoarau%1").arg(o * 10 + c),
                                    QStringLiteral("Boulangerie Hoarau %1").arg(o * 10 + c),
                                    QStringLiteral("%1 rue de Paris, 97400 Saint-Denis").arg(c + 1), 2, {}};
                for (int m = 0; m < 2; ++m) {
                    client.visits.append(MachineVisit{
                        QStringLiteral("visit-%1-%2-%3-%4").arg(week).arg(o).arg(d).arg(c * 2 + m),
                        QStringLiteral("KT-%1").arg(300000 + o * 100 + c * 2 + m), QStringLiteral("Necta Krea Touch"),
                        QStringLiteral("Salle de pause"), QStringLiteral("2026-01-05T08:%1:00+04:00").arg(10 + m * 20),
                        {RefillItem{QStringLiteral("Café en grains Bourbon pointu"), 1.5, QStringLiteral("kg")},
                         RefillItem{QStringLiteral("Gobelets 20 cl"), 100, QStringLiteral("p")}}});
                }
                day.clients->append(client);
            }
            op.days.append(day);
        }
        w.operators.append(op);
    }
    return w;
}

} // namespace tournel::bench
