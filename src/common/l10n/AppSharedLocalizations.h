#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tournel {

/// The shared library's string table: texts of the shared views, in the language of the
/// translators installed in the application (English source, French in translations/).
class AppSharedLocalizations {
    Q_DECLARE_TR_FUNCTIONS(AppSharedLocalizations)
public:
    static QString cancel();
    static QString retry();
    static QString error();
    /// "2×/day"
    static QString visitFrequencyTwiceDaily();
    /// "{n}×/wk"
    static QString visitFrequencyTimesPerWeek(int n);
    /// Day letters Monday to Sunday ("M", "Tu", "W", "Th", "F", "Sa", "Su").
    static QStringList dayLetters();
    /// Day names Monday to Sunday ("Monday" ... "Sunday").
    static QStringList dayNames();
    static QString showMenu();
    static QString aboutTitle();
    static QString aboutContact();
    static QString aboutCopy();
    static QString aboutSend();
    static QString emailCopied();
};

} // namespace tournel
