#pragma once

#include "masterdetail/MasterDetailForm.h"
#include "model/VisitDefinition.h"

#include <QVariantList>

namespace tournel {

/// The visit frequencies panel's form: the frequency type, the times per week and the ticked
/// days, which remember the order in which they were ticked (a definition's stored days first).
class VisitDefinitionForm : public tournel::MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(VisitDefinitionForm)
    QML_UNCREATABLE("The visit frequencies panel's state makes it.")
    /// "timesPerWeek" or "twiceDaily" (or the unknown type of the definition being edited).
    Q_PROPERTY(QString frequencyType READ frequencyType WRITE setFrequencyType NOTIFY changed)
    /// The type is one of the two the form offers.
    Q_PROPERTY(bool knownType READ knownType NOTIFY changed)
    /// N, 1 to 7.
    Q_PROPERTY(int timesPerWeek READ timesPerWeek WRITE setTimesPerWeek NOTIFY changed)
    /// The ticked days, in the order they were ticked.
    Q_PROPERTY(QVariantList selectedDays READ selectedDaysList NOTIFY changed)
public:
    static inline const QString twiceDaily = QStringLiteral("twiceDaily");
    static inline const QString timesPerWeekType = QStringLiteral("timesPerWeek");

    using MasterDetailForm::MasterDetailForm;

    QString frequencyType() const { return _type; }
    /// Choosing "twiceDaily" also unticks every day; "timesPerWeek" keeps them.
    void setFrequencyType(const QString& type);
    bool knownType() const { return _type == twiceDaily || _type == timesPerWeekType; }
    int timesPerWeek() const { return _timesPerWeek; }
    void setTimesPerWeek(int n);
    const QList<int>& selectedDays() const { return _days; }
    QVariantList selectedDaysList() const;

    Q_INVOKABLE bool isDayTicked(int day) const { return _days.contains(day); }
    Q_INVOKABLE void setDayTicked(int day, bool ticked);

    /// The definition's type, N (3 without one) and its days 0 to 6 in their stored order,
    /// each once.
    void fill(const VisitDefinition& definition);
    void clear() override;
    QString validate() const override;

    /// "2xDaily", or N, "x" and the ticked days' codes sorted and joined with "-" ("3xM-W-F").
    QString generatedId() const;
    VisitDefinitionCreate createBody() const;
    VisitDefinitionUpdate updateBody() const;

signals:
    void changed();

private:
    QString _type = timesPerWeekType;
    int _timesPerWeek = 3;
    QList<int> _days;
};

} // namespace tournel
