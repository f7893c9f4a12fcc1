#pragma once

#include "identifiers/Identifiers.h"
#include "masterdetail/NameForm.h"
#include "model/Category.h"

namespace tournel {

/// The categories panel's form: a name and an icon. The icon is any text (normally one emoji,
/// chosen in the picker or typed by hand); nothing checks that it is one emoji.
class CategoryForm : public tournel::NameForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(CategoryForm)
    QML_UNCREATABLE("The categories panel's state makes it.")
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
public:
    using NameForm::NameForm;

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
        NameForm::clear();
        setIcon({});
    }
    void trim() override {
        NameForm::trim();
        setIcon(_icon.trimmed());
    }
    QString validate() const override {
        return name().isEmpty() || _icon.isEmpty() ? tr("All fields are required") : QString();
    }
    CategoryCreate createBody() const { return {generateCategoryId(name()), name(), _icon}; }
    CategoryUpdate updateBody() const { return {name(), _icon}; }

signals:
    void iconChanged();

private:
    QString _icon;
};

} // namespace tournel
