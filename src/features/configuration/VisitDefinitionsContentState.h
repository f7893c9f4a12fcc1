#pragma once

#include "ReferenceRows.h"
#include "VisitDefinitionForm.h"
#include "masterdetail/RecordPanelState.h"

namespace tournel {

/// State of the visit frequencies panel: the live visit definitions, and the frequency form.
/// A definition the program cannot read as a frequency (an unknown type, a day outside 0 to
/// 6, a repeated day, a number of days other than its times per week) is listed with a
/// marker saying what is wrong, under its id when it has no display name.
class VisitDefinitionsContentState : public tournel::RecordPanelState<VisitDefinition, VisitDefinitionForm> {
    Q_OBJECT
    QML_ELEMENT
    /// The live definitions (`VisitDefinitionRow`s), in API order.
    Q_PROPERTY(tournel::RowListModelBase* definitions READ definitions CONSTANT)
    Q_PROPERTY(tournel::VisitDefinitionForm* form READ form CONSTANT)
public:
    explicit VisitDefinitionsContentState(QObject* parent = nullptr) : RecordPanelState(parent) {}

    VisitDefinitionListModel* definitions() { return &_model; }
    VisitDefinitionForm* form() { return &_recordForm; }

    QString deleteQuestion(const QString& id) const override;

    /// The full display name of a definition in the current language; empty when its data
    /// breaks the frequency rules.
    static QString displayNameOf(const VisitDefinition& definition);
    /// The marker of a definition whose data the program cannot use, empty when it can.
    static QString problemOf(const VisitDefinition& definition);

protected:
    QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) override;
    int _recordCount() const override { return int(_records.size()); }
    QString _message(Message message) const override;

private:
    VisitDefinitionListModel _model;
};

} // namespace tournel
