#include "display/SharedStrings.h"

#include "display/VisitFrequencyMarks.h"
#include "l10n/AppSharedLocalizations.h"
#include "l10n/Retranslation.h"

#include <QVariantMap>

namespace tournel {

SharedStrings::SharedStrings(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this, &SharedStrings::languageChanged);
}

QString SharedStrings::cancel() const { return AppSharedLocalizations::cancel(); }
QString SharedStrings::retry() const { return AppSharedLocalizations::retry(); }
QString SharedStrings::error() const { return AppSharedLocalizations::error(); }
QString SharedStrings::twiceDaily() const { return AppSharedLocalizations::visitFrequencyTwiceDaily(); }
QString SharedStrings::showMenu() const { return AppSharedLocalizations::showMenu(); }
QStringList SharedStrings::dayLetters() const { return AppSharedLocalizations::dayLetters(); }
QStringList SharedStrings::dayNames() const { return AppSharedLocalizations::dayNames(); }
QString SharedStrings::aboutTitle() const { return AppSharedLocalizations::aboutTitle(); }
QString SharedStrings::emailCopied() const { return AppSharedLocalizations::emailCopied(); }

QString SharedStrings::timesPerWeek(int n) const {
    return AppSharedLocalizations::visitFrequencyTimesPerWeek(n);
}

QVariantList SharedStrings::visitFrequencyMarks(const QVariantList& selectedDays) const {
    QList<int> days;
    for (const QVariant& day : selectedDays)
        days.append(day.toInt());
    QVariantList result;
    for (const DayMark& mark : tournel::visitFrequencyMarks(days, dayLetters())) {
        result.append(QVariantMap{{QStringLiteral("text"), mark.text},
                                  {QStringLiteral("selected"), mark.selected},
                                  {QStringLiteral("landmark"), mark.landmark}});
    }
    return result;
}

} // namespace tournel
