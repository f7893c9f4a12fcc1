#include "CategoriesContentState.h"

#include <algorithm>

namespace tournel {

QCoro::Task<MasterDetailState::Storer> CategoriesContentState::_fetch(ApiService& api) {
    auto request = api.getCategories();
    QList<Category> categories = co_await std::move(request);
    co_return [this, categories = std::move(categories)] {
        _categories = liveRecords(categories);
        // Plain comparison of character codes: "Zebra" before "apple".
        std::stable_sort(_categories.begin(), _categories.end(),
                         [](const Category& a, const Category& b) { return a.categoryName < b.categoryName; });
        QList<CategoryRow> rows;
        for (const Category& c : _categories)
            rows.append({c.categoryId, c.categoryName, c.categoryIcon});
        _model.setRows(std::move(rows));
    };
}

void CategoriesContentState::_fillForm(const QString& id) {
    if (const Category* c = findById(_categories, id))
        _categoryForm.fill(*c);
}

QCoro::Task<> CategoriesContentState::_createRequest(ApiService& api) {
    auto request = api.createCategory(_categoryForm.createBody());
    co_await std::move(request);
}

QCoro::Task<> CategoriesContentState::_updateRequest(ApiService& api, QString id) {
    return api.updateCategory(std::move(id), _categoryForm.updateBody());
}

QCoro::Task<> CategoriesContentState::_deleteRequest(ApiService& api, QString id) {
    return api.deleteCategory(std::move(id));
}

QString CategoriesContentState::deleteQuestion(const QString& id) const {
    const Category* c = findById(_categories, id);
    return tr("Are you sure you want to delete the category \"%1\"?").arg(c ? c->categoryName : QString());
}

QString CategoriesContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Category created");
    case Message::updated: return tr("Category updated");
    case Message::deleted: return tr("Category deleted");
    }
    return {};
}

} // namespace tournel
