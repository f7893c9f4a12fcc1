#pragma once

#include "model/JsonFwd.h"
#include "visits/VisitFrequency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tournel {

/// A named visit frequency that clients refer to by `visit_id`.
struct VisitDefinition {
    QString visitId;
    QString type;  // "twiceDaily" or a times-per-week type ("timesPerWeek")
    std::optional<int> timesPerWeek;
    QList<int> selectedDays;  // day numbers, 0 = Monday
    std::optional<QString> deletedAt;

    static VisitDefinition fromJson(const json::Object& o);
    json::Ordered toJson() const;

    /// Tolerant reading of `selected_days`: an array of numbers, or a text holding one.
    /// Reals are truncated towards zero; anything else reads as an empty list, never an
    /// error.
    static QList<int> _parseSelectedDays(std::optional<simdjson::dom::element> value);

    /// The validated frequency; throws std::invalid_argument when the stored definition
    /// breaks the frequency rules. Without `times_per_week` the count is the number of days.
    VisitFrequency toFrequency() const;
    /// The frequency's full display name, e.g. "3×/wk (M-W-F)".
    QString getDisplayName(const QStringList& dayLetters, const TimesPerWeekLabel& timesPerWeekLabel,
                           const QString& twiceDailyLabel) const;

    friend bool operator==(const VisitDefinition&, const VisitDefinition&) = default;
};

/// Body of a visit definition creation; `times_per_week` is written as null when absent.
struct VisitDefinitionCreate {
    QString visitId;
    QString type;
    std::optional<int> timesPerWeek;
    QList<int> selectedDays;

    json::Ordered toJson() const;
    friend bool operator==(const VisitDefinitionCreate&, const VisitDefinitionCreate&) = default;
};

/// Body of a visit definition update; `times_per_week` is left out when absent.
struct VisitDefinitionUpdate {
    QString type;
    std::optional<int> timesPerWeek;
    QList<int> selectedDays;

    json::Ordered toJson() const;
    friend bool operator==(const VisitDefinitionUpdate&, const VisitDefinitionUpdate&) = default;
};

} // namespace tournel
