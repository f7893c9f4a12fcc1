/*
 * Returns interface strings shared across features, each passed through tr in this class's context
 * when called, so the result follows the translation installed at that moment.
 */
#include "l10n/AppSharedLocalizations.h"

namespace tournel {

QString AppSharedLocalizations::cancel() { return tr("Cancel"); }
QString AppSharedLocalizations::retry() { return tr("Retry"); }
QString AppSharedLocalizations::error() { return tr("Error"); }
QString AppSharedLocalizations::visitFrequencyTwiceDaily() { return tr("2×/day"); }
// With n = 3 the source gives "3×/wk"; a translation must keep the %1 placeholder.
QString AppSharedLocalizations::visitFrequencyTimesPerWeek(int n) { return tr("%1×/wk").arg(n); }

// Seven entries, Monday first; the disambiguation text tells translators which day each short
// letter stands for.
QStringList AppSharedLocalizations::dayLetters() {
    return {
        tr("M", "Monday letter"),    tr("Tu", "Tuesday letter"), tr("W", "Wednesday letter"),
        tr("Th", "Thursday letter"), tr("F", "Friday letter"),   tr("Sa", "Saturday letter"),
        tr("Su", "Sunday letter"),
    };
}

QStringList AppSharedLocalizations::dayNames() {
    return {tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"),
            tr("Friday"), tr("Saturday"), tr("Sunday")};
}

QString AppSharedLocalizations::showMenu() { return tr("Show menu"); }
QString AppSharedLocalizations::aboutTitle() { return tr("About"); }
// Not passed through tr, so this label reads the same in every language.
QString AppSharedLocalizations::aboutContact() { return QStringLiteral("Contact"); }
QString AppSharedLocalizations::aboutCopy() { return tr("Copy"); }
QString AppSharedLocalizations::aboutSend() { return tr("Send"); }
QString AppSharedLocalizations::emailCopied() { return tr("Email copied"); }

} // namespace tournel
