/*
 * Computes the row properties that rely on the panel states' static helpers, so these texts are
 * built when QML reads them and follow the current language. Each getter reads only its own row's
 * fields.
 */
#include "ReferenceRows.h"

#include "ItemsContentState.h"
#include "MachineTypesContentState.h"
#include "VisitDefinitionsContentState.h"

namespace tournel {

QString VisitDefinitionRow::displayName() const {
    const QString name = VisitDefinitionsContentState::displayNameOf(definition);
    // displayNameOf returns an empty name when the data breaks the frequency rules; the row then
    // falls back to the id.
    return name.isEmpty() ? definition.visitId : name;
}

QVariantList VisitDefinitionRow::selectedDays() const {
    // Example: stored days [4, 0, 9, 0] give [0, 4]. The 9 is out of range, the repeated 0 is
    // dropped and the rest is sorted.
    QList<int> days;
    for (int day : definition.selectedDays)
        if (day >= 0 && day <= 6 && !days.contains(day))
            days.append(day);
    std::sort(days.begin(), days.end());
    QVariantList list;
    for (int day : days)
        list << day;
    return list;
}

bool VisitDefinitionRow::twiceDaily() const {
    return definition.type == VisitDefinitionForm::twiceDaily;
}

QString VisitDefinitionRow::problem() const {
    return VisitDefinitionsContentState::problemOf(definition);
}

QString ItemListRow::categoryName() const {
    return uncategorized ? ItemsContentState::uncategorizedName() : knownCategoryName;
}

QString ItemListRow::detail() const {
    return header ? QString() : ItemsContentState::detailText(unit, conversionFactor);
}

QString ItemListRow::problem() const {
    // In the uncategorized group an item that still names a category names an unknown one.
    return uncategorized && !header && !categoryId.isEmpty() ? ItemsContentState::unknownCategoryProblem(categoryId)
                                                             : QString();
}

QString MachineTypeRow::itemCountText() const {
    return MachineTypesContentState::itemCountText(itemCount);
}

} // namespace tournel
