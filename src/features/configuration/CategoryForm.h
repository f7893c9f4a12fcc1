#pragma once

#include "identifiers/Identifiers.h"
#include "masterdetail/MasterDetailForm.h"
#include "model/Category.h"

namespace tournel {

/// The categories panel's form: a name and an icon. The icon is any text (normally one emoji,
/// chosen in the picker or typed by hand); nothing checks that it is one emoji.
class CategoryForm : public tournel::MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(CategoryForm)
    QML_UNCREATABLE("The categories panel's state makes it.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
public:
    using MasterDetailForm::MasterDetailForm;

    QString name() const { return _name; }
    void setName(const QString& name) {
        if (_name != name) {
            _name = name;
            emit nameChanged();
        }
    }
    QString icon() const { return _icon; }
    /// Also what choosing an emoji does: the whole field is replaced.
    void setIcon(const QString& icon) {
        if (_icon != icon) {
            _icon = icon;
            emit iconChanged();
        }
    }
    void fill(const Category& category) {
        setName(category.categoryName);
        setIcon(category.categoryIcon);
    }
    void clear() override {
        setName({});
        setIcon({});
    }
    void trim() override {
        setName(_name.trimmed());
        setIcon(_icon.trimmed());
    }
    QString validate() const override {
        return _name.isEmpty() || _icon.isEmpty() ? tr("All fields are required") : QString();
    }
    CategoryCreate createBody() const { return {generateCategoryId(_name), _name, _icon}; }
    CategoryUpdate updateBody() const { return {_name, _icon}; }

signals:
    void nameChanged();
    void iconChanged();

private:
    QString _name;
    QString _icon;
};

} // namespace tournel
