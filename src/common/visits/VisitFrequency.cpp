/*
 * Builds validated visit frequencies and renders them as labels, JSON, debug text and a hash. Both
 * factories pass their days through validatedDays, so every instance holds distinct days in 0..6
 * in ascending order, and equality, hashing and output all see that one order. Every rejection
 * throws std::invalid_argument through invalid.
 */
#include "visits/VisitFrequency.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace tournel {

namespace {

[[noreturn]] void invalid(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

// Checks the range of every day, then duplicates, and returns the days sorted.
QList<int> validatedDays(QList<int> days) {
    for (int d : days) {
        if (d < 0 || d > 6)
            invalid(QStringLiteral("Jour invalide: %1 (doit être 0-6)").arg(d));
    }
    // Sorting puts equal days next to each other, so adjacent_find finds any duplicate: [4, 0, 4]
    // sorts to [0, 4, 4] and throws.
    std::sort(days.begin(), days.end());
    if (std::adjacent_find(days.cbegin(), days.cend()) != days.cend())
        invalid(QStringLiteral("Jours en double détectés"));
    return days;
}

} // namespace

QString frequencyTypeName(FrequencyType type) {
    return type == FrequencyType::twiceDaily ? QStringLiteral("twiceDaily")
                                             : QStringLiteral("timesPerWeek");
}

VisitFrequency VisitFrequency::timesPerWeek(int n, QList<int> days) {
    if (n < 0 || n > 7)
        invalid(QStringLiteral("timesPerWeek doit être entre 0 et 7, reçu: %1").arg(n));
    // Zero visits is valid only with no days at all, and is built without going through
    // validatedDays.
    if (n == 0) {
        if (!days.isEmpty())
            invalid(QStringLiteral("selectedDays doit être vide quand timesPerWeek=0"));
        return VisitFrequency(FrequencyType::timesPerWeek, 0, {});
    }
    // The count is checked before the days themselves: with n = 2 the days [1, 1] pass here and
    // fail later as duplicates, while [4, 0, 2] for n = 3 is stored as [0, 2, 4].
    if (days.size() != n)
        invalid(QStringLiteral("selectedDays doit avoir exactement %1 éléments, reçu: %2")
                    .arg(n)
                    .arg(days.size()));
    return VisitFrequency(FrequencyType::timesPerWeek, n, validatedDays(std::move(days)));
}

VisitFrequency VisitFrequency::twiceDaily(QList<int> days) {
    return VisitFrequency(FrequencyType::twiceDaily, std::nullopt, validatedDays(std::move(days)));
}

QString VisitFrequency::getShortLabel(const TimesPerWeekLabel& timesPerWeekLabel,
                                      const QString& twiceDailyLabel) const {
    if (_type == FrequencyType::twiceDaily)
        return twiceDailyLabel;
    return timesPerWeekLabel(_timesPerWeek.value_or(static_cast<int>(_selectedDays.size())));
}

QString VisitFrequency::getFullDisplayName(const QStringList& dayLetters,
                                           const TimesPerWeekLabel& timesPerWeekLabel,
                                           const QString& twiceDailyLabel) const {
    const QString label = getShortLabel(timesPerWeekLabel, twiceDailyLabel);
    if (_type == FrequencyType::twiceDaily && _selectedDays.isEmpty())
        return label;
    QStringList letters;
    letters.reserve(_selectedDays.size());
    for (int d : _selectedDays)
        letters.append(d < dayLetters.size() ? dayLetters.at(d) : QString::number(d));
    // Days [0, 2, 4] with letters beginning M, T, W, T, F give "(M-W-F)" after the label; a day
    // past the end of dayLetters shows as its number instead.
    return label + QStringLiteral(" (") + letters.join(QLatin1Char('-')) + QLatin1Char(')');
}

nlohmann::ordered_json VisitFrequency::toJson() const {
    nlohmann::ordered_json o;
    o["type"] = frequencyTypeName(_type).toStdString();
    // A twice-daily frequency writes times_per_week as JSON null rather than leaving the key out,
    // so all three keys always appear, in this order.
    if (_timesPerWeek)
        o["times_per_week"] = *_timesPerWeek;
    else
        o["times_per_week"] = nullptr;
    auto days = nlohmann::ordered_json::array();
    for (int d : _selectedDays)
        days.push_back(d);
    o["selected_days"] = std::move(days);
    return o;
}

QString VisitFrequency::toString() const {
    QStringList days;
    for (int d : _selectedDays)
        days.append(QString::number(d));
    return QStringLiteral("VisitFrequency(type: FrequencyType.%1, timesPerWeek: %2, selectedDays: [%3])")
        .arg(frequencyTypeName(_type),
             _timesPerWeek ? QString::number(*_timesPerWeek) : QStringLiteral("null"),
             days.join(QStringLiteral(", ")));
}

// Hashes the same three members that the defaulted operator== compares, so equal frequencies hash
// alike; an absent count hashes as -1.
size_t qHash(const VisitFrequency& frequency, size_t seed) noexcept {
    const auto& days = frequency.selectedDays();
    return qHashMulti(seed, static_cast<int>(frequency.type()),
                      frequency.timesPerWeekCount().value_or(-1),
                      qHashRange(days.cbegin(), days.cend()));
}

} // namespace tournel
