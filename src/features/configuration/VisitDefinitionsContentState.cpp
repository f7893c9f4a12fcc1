/*
 * Loads the visit definitions, keeps the live ones and wraps each in a row whose texts are
 * computed when read. displayNameOf and problemOf turn the definition's own std::invalid_argument
 * into an empty name or a marker, so no row read lets it escape.
 */
#include "VisitDefinitionsContentState.h"

#include "l10n/AppSharedLocalizations.h"

#include <stdexcept>

namespace tournel {

QCoro::Task<MasterDetailState::Storer> VisitDefinitionsContentState::_fetch(ApiService& api, SnapshotTrace trace) {
    auto request = api.getVisitDefinitions(trace);
    QList<VisitDefinition> definitions = co_await std::move(request);
    co_return [this, definitions = std::move(definitions)] {
        // Deleted definitions are dropped, and the rows are rebuilt from the live list in API
        // order.
        _records = liveRecords(definitions);
        QList<VisitDefinitionRow> rows;
        for (const VisitDefinition& d : _records)
            rows.append({d});
        _model.setRows(std::move(rows));
    };
}

QString VisitDefinitionsContentState::displayNameOf(const VisitDefinition& definition) {
    try {
        // getDisplayName reports broken data with std::invalid_argument. Catching it yields an
        // empty name, which VisitDefinitionRow replaces with the id.
        return definition.getDisplayName(AppSharedLocalizations::dayLetters(),
                                         &AppSharedLocalizations::visitFrequencyTimesPerWeek,
                                         AppSharedLocalizations::visitFrequencyTwiceDaily());
    } catch (const std::invalid_argument&) {
        return {};
    }
}

QString VisitDefinitionsContentState::problemOf(const VisitDefinition& definition) {
    // The type is checked first, so an unknown type is reported by name rather than as
    // inconsistent data.
    if (definition.type != VisitDefinitionForm::twiceDaily && definition.type != VisitDefinitionForm::timesPerWeekType)
        return tr("Unknown type: %1").arg(definition.type);
    try {
        // toFrequency is called only for its check. Its result is discarded, and an
        // invalid_argument becomes the generic marker.
        definition.toFrequency();
    } catch (const std::invalid_argument&) {
        return tr("Inconsistent data");
    }
    return {};
}

QString VisitDefinitionsContentState::deleteQuestion(const QString&) const {
    return tr("Are you sure you want to delete this visit definition?");
}

QString VisitDefinitionsContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Visit frequency created");
    case Message::updated: return tr("Visit frequency updated");
    case Message::deleted: return tr("Visit frequency deleted");
    }
    // Reached only for a value outside the three named cases.
    return {};
}

} // namespace tournel
