/*
 * Holds the items panel's form fields and turns them into request bodies. fill loads an item,
 * clear resets to a new form with factor "1.0", and trim strips spaces. validate must accept
 * before createBody or updateBody, which parse the factor text again.
 */
#include "ItemForm.h"

#include "identifiers/Identifiers.h"
#include "masterdetail/DecimalText.h"

namespace tournel {

void ItemForm::setCategoryId(const QString& id) {
    if (_categoryId == id)
        return;
    _categoryId = id;
    emit categoryIdChanged();
}

void ItemForm::fill(const Item& item) {
    setName(item.name);
    setUnit(item.unit);
    setFactorText(formatDecimal(item.conversionFactor));
    setCategoryId(item.categoryId.value_or(QString()));
}

void ItemForm::clear() {
    setName({});
    setUnit({});
    setFactorText(QStringLiteral("1.0"));
    setCategoryId({});
}

void ItemForm::trim() {
    setName(_name.trimmed());
    setUnit(_unit.trimmed());
    setFactorText(_factorText.trimmed());
}

QString ItemForm::validate() const {
    if (_name.isEmpty() || _categoryId.isEmpty() || _unit.isEmpty())
        return tr("All fields are required");
    if (!parseDecimal(_factorText))
        return tr("Invalid conversion factor");
    return {};
}

double ItemForm::_factor() const {
    // Unparsable text gives 0.0; validate refuses such text first.
    return parseDecimal(_factorText).value_or(0.0);
}

ItemCreate ItemForm::createBody() const {
    // The id is made from the name at each call.
    return {generateItemId(_name), _name, _categoryId, _unit, _factor()};
}

ItemUpdate ItemForm::updateBody() const {
    return {_name, _categoryId, _unit, _factor()};
}

} // namespace tournel
