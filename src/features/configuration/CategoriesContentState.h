#pragma once

#include "CategoryForm.h"
#include "ReferenceRows.h"
#include "masterdetail/MasterDetailState.h"

namespace tournel {

/// State of the categories panel: the live categories ordered by name, and the name and icon
/// form. Deleting does not touch the selection or the form.
class CategoriesContentState : public tournel::MasterDetailState {
    Q_OBJECT
    QML_ELEMENT
    /// The live categories (`CategoryRow`s), ordered by name (case-sensitive).
    Q_PROPERTY(tournel::RowListModelBase* categories READ categories CONSTANT)
    Q_PROPERTY(tournel::CategoryForm* form READ form CONSTANT)
public:
    explicit CategoriesContentState(QObject* parent = nullptr) : MasterDetailState(parent) {}

    CategoryListModel* categories() { return &_model; }
    CategoryForm* form() { return &_categoryForm; }

    QString deleteQuestion(const QString& id) const override;

protected:
    QCoro::Task<Storer> _fetch(ApiService& api) override;
    int _recordCount() const override { return int(_categories.size()); }
    MasterDetailForm& _form() override { return _categoryForm; }
    void _fillForm(const QString& id) override;
    QCoro::Task<> _createRequest(ApiService& api) override;
    QCoro::Task<> _updateRequest(ApiService& api, QString id) override;
    QCoro::Task<> _deleteRequest(ApiService& api, QString id) override;
    QString _message(Message message) const override;

private:
    QList<Category> _categories;
    CategoryForm _categoryForm;
    CategoryListModel _model;
};

} // namespace tournel
