/*
 * Loads the categories panel's list and supplies its texts. _fetch awaits the request and returns
 * a storer that keeps the live categories sorted by name and rebuilds the model's rows from them.
 * The question and messages fill in translated texts.
 */
#include "CategoriesContentState.h"

#include <algorithm>

namespace tournel {

QCoro::Task<MasterDetailState::Storer> CategoriesContentState::_fetch(ApiService& api, SnapshotTrace trace) {
    auto request = api.getCategories(trace);
    QList<Category> categories = co_await std::move(request);
    // Nothing is stored when the request ends; _records and the rows change only when the returned
    // storer is run.
    co_return [this, categories = std::move(categories)] {
        _records = liveRecords(categories);
        // Plain comparison of character codes: "Zebra" before "apple".
        std::stable_sort(_records.begin(), _records.end(),
                         [](const Category& a, const Category& b) { return a.categoryName < b.categoryName; });
        QList<CategoryRow> rows;
        for (const Category& c : _records)
            rows.append({c.categoryId, c.categoryName, c.categoryIcon});
        _model.setRows(std::move(rows));
    };
}

QString CategoriesContentState::deleteQuestion(const QString& id) const {
    return tr("Are you sure you want to delete the category \"%1\"?").arg(_nameOf(id, &Category::categoryName));
}

QString CategoriesContentState::_message(Message message) const {
    switch (message) {
    case Message::created: return tr("Category created");
    case Message::updated: return tr("Category updated");
    case Message::deleted: return tr("Category deleted");
    }
    // Reached only for a value outside the listed enumerators: an empty text.
    return {};
}

} // namespace tournel
