#pragma once

#include "masterdetail/MasterDetailForm.h"
#include "model/Item.h"

namespace tournel {

/// The items panel's form: name, category, unit and the conversion factor as typed. The factor
/// is read with the C locale whatever the interface language ("1,5" is refused, not read as 1).
class ItemForm : public tournel::MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(ItemForm)
    QML_UNCREATABLE("The items panel's state makes it.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY changed)
    /// The conversion factor as typed; "1.0" in a new form.
    Q_PROPERTY(QString factorText READ factorText WRITE setFactorText NOTIFY changed)
    /// The chosen category id; empty for none.
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
public:
    using MasterDetailForm::MasterDetailForm;

    QString name() const { return _name; }
    void setName(const QString& name) { _set(_name, name); }
    QString unit() const { return _unit; }
    void setUnit(const QString& unit) { _set(_unit, unit); }
    QString factorText() const { return _factorText; }
    void setFactorText(const QString& text) { _set(_factorText, text); }
    QString categoryId() const { return _categoryId; }
    void setCategoryId(const QString& id);

    void fill(const Item& item);
    void clear() override;
    void trim() override;
    /// "All fields are required" without a name, a category or a unit; then "Invalid conversion
    /// factor" when the factor is not a decimal number (zero and negative ones are accepted).
    QString validate() const override;

    /// Only once `validate` accepted the form.
    ItemCreate createBody() const;
    ItemUpdate updateBody() const;

signals:
    void changed();
    void categoryIdChanged();

private:
    void _set(QString& field, const QString& value) {
        if (field != value) {
            field = value;
            emit changed();
        }
    }
    double _factor() const;

    QString _name;
    QString _unit;
    QString _factorText = QStringLiteral("1.0");
    QString _categoryId;
};

} // namespace tournel
