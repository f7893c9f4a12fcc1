#pragma once

// How often a client is visited and on which weekdays. Days are numbered 0 = Monday
// ... 6 = Sunday.

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tournel {

enum class FrequencyType { timesPerWeek, twiceDaily };

/// "timesPerWeek" / "twiceDaily": the texts stored in a visit definition's `type`.
QString frequencyTypeName(FrequencyType type);

/// The times-per-week label of the shared string table ("{n}×/wk" / "{n}×/sem").
using TimesPerWeekLabel = std::function<QString(int)>;

/// Immutable, validated visit frequency. The constructors throw std::invalid_argument with
/// the French messages below (UTF-8); those messages are never translated.
class VisitFrequency {
public:
    /// n visits per week on exactly n distinct days (n in 0..7).
    static VisitFrequency timesPerWeek(int n, QList<int> days);
    /// Two visits a day on the given distinct days (any number of them, also none).
    static VisitFrequency twiceDaily(QList<int> days);

    FrequencyType type() const { return _type; }
    /// Present for timesPerWeek, absent for twiceDaily.
    std::optional<int> timesPerWeekCount() const { return _timesPerWeek; }
    /// Ascending, without duplicates.
    const QList<int>& selectedDays() const { return _selectedDays; }

    /// "2×/day", or the times-per-week label of the count (the number of days when absent).
    QString getShortLabel(const TimesPerWeekLabel& timesPerWeekLabel,
                          const QString& twiceDailyLabel) const;
    /// The label followed by the day letters joined with "-" in parentheses, e.g.
    /// "3×/wk (M-W-F)". A twice-daily frequency without days is the bare label.
    QString getFullDisplayName(const QStringList& dayLetters,
                               const TimesPerWeekLabel& timesPerWeekLabel,
                               const QString& twiceDailyLabel) const;

    /// {"type", "times_per_week" (integer or null), "selected_days"}.
    nlohmann::ordered_json toJson() const;
    /// "VisitFrequency(type: FrequencyType.timesPerWeek, timesPerWeek: 3, selectedDays: [0, 2, 4])"
    QString toString() const;

    friend bool operator==(const VisitFrequency&, const VisitFrequency&) = default;

private:
    VisitFrequency(FrequencyType type, std::optional<int> timesPerWeek, QList<int> days)
        : _type(type), _timesPerWeek(timesPerWeek), _selectedDays(std::move(days)) {}

    FrequencyType _type;
    std::optional<int> _timesPerWeek;
    QList<int> _selectedDays;
};

size_t qHash(const VisitFrequency& frequency, size_t seed = 0) noexcept;

} // namespace tournel
