#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tournel {

/// The state of the week picker dialog: the chosen year and week while the dialog is open,
/// the five years offered and the check of the typed week. Nothing is applied until `select`.
///
/// The week field accepts 1 to the number of ISO weeks of the chosen year (52 or 53), and its
/// hint says so. A valid text becomes `_week` at once; any other text leaves `_week` as it was,
/// disables Select, and is refused by `select`, so a half-typed "53" in a 52-week year never
/// selects the week 5 typed before it.
class WeekPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The chosen year (the drop-down's value).
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY yearChanged)
    /// The last accepted week number.
    Q_PROPERTY(int week READ week NOTIFY weekChanged)
    /// What the week field holds.
    Q_PROPERTY(QString weekText READ weekText WRITE setWeekText NOTIFY weekTextChanged)
    /// The field holds a week of the chosen year: Select is enabled.
    Q_PROPERTY(bool canSelect READ canSelect NOTIFY canSelectChanged)
    /// The field's hint: "1-52" or "1-53".
    Q_PROPERTY(QString weekHint READ weekHint NOTIFY yearChanged)
    /// The highest week of the chosen year.
    Q_PROPERTY(int maxWeek READ maxWeek NOTIFY yearChanged)
    /// The five years offered, from this calendar year - 2 to + 2 (taken when built).
    Q_PROPERTY(QList<int> years READ years CONSTANT)
    /// Position of `year` in `years`; -1 when the year lies outside them.
    Q_PROPERTY(int yearIndex READ yearIndex NOTIFY yearChanged)
public:
    explicit WeekPickerState(QObject* parent = nullptr);
    /// For tests: `today` fixes the offered years.
    WeekPickerState(QDate today, QObject* parent = nullptr);

    int year() const { return _year; }
    int week() const { return _week; }
    QString weekText() const { return _weekText; }
    bool canSelect() const { return parseWeek(_weekText, _year).has_value(); }
    QString weekHint() const;
    int maxWeek() const;
    QList<int> years() const { return _years; }
    int yearIndex() const { return _years.indexOf(_year); }

    /// Starts over from the shown week (when the dialog opens): `_year`, `_week` and the text.
    Q_INVOKABLE void open(int year, int week);
    void setYear(int year);
    Q_INVOKABLE void selectYearAt(int index);
    void setWeekText(const QString& text);
    /// Checks the text: when it is a week of the chosen year, emits `selected` and returns true;
    /// otherwise changes nothing and returns false.
    Q_INVOKABLE bool select();

    /// The week that `text` names in `year`: decimal digits only ("07" is 7), 1 to the year's
    /// number of weeks; none otherwise.
    static std::optional<int> parseWeek(const QString& text, int year);
    /// The five years offered on `today`.
    static QList<int> offeredYears(QDate today);

signals:
    void yearChanged();
    void weekChanged();
    void weekTextChanged();
    void canSelectChanged();
    void selected(int year, int week);

private:
    void _update(int year, const QString& text);

    QList<int> _years;
    int _year = 0;
    int _week = 1;
    QString _weekText;
    bool _canSelect = false;
};

} // namespace tournel
