#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The week texts of the week selector for QML: the label ("2026-W01") and the date range of the
/// week in the interface language ("29 Dec - 4 Jan"). Bindings that show the date range also
/// read `Retranslation.revision`, so the month names follow a change of language.
class WeekText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit WeekText(QObject* parent = nullptr) : QObject(parent) {}

    /// "2025-W05".
    Q_INVOKABLE QString label(int year, int week) const;
    /// The Monday and the Sunday of the week as "d MMM" in the default (interface) locale.
    Q_INVOKABLE QString dateRange(int year, int week) const;
};

} // namespace tournel
