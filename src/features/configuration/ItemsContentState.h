#pragma once

#include "ItemForm.h"
#include "ReferenceRows.h"
#include "masterdetail/RecordPanelState.h"
#include "model/Category.h"

#include <QVariantList>

namespace tournel {

/// State of the items panel: every item (`records`) and category (deleted ones included), the live items
/// grouped by category and narrowed by the category filter, and the item form with its category
/// choices. Items without a category, or whose category id matches no category, are listed
/// last in the group "Uncategorized", so that every live item can be reached; editing one
/// whose id matches no category offers that id as a marked choice, so saving keeps it.
class ItemsContentState : public tournel::RecordPanelState<Item, ItemForm> {
    Q_OBJECT
    QML_ELEMENT
    /// Group headers and items (`ItemListRow`s).
    Q_PROPERTY(tournel::RowListModelBase* items READ items CONSTANT)
    Q_PROPERTY(tournel::ItemForm* form READ form CONSTANT)
    /// The category the list is narrowed to; empty for all.
    Q_PROPERTY(QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY categoryFilterChanged)
    /// The filter's entries: "All" (value ""), then every category in API order, deleted ones
    /// included: [{value, icon, name}].
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY optionsChanged)
    /// The form's category entries: first the form's category when it is deleted (`deleted`)
    /// or matches no category (`unknown`), then every live category by name:
    /// [{value, icon, name, deleted, unknown}].
    Q_PROPERTY(QVariantList formCategoryOptions READ formCategoryOptions NOTIFY optionsChanged)
public:
    explicit ItemsContentState(QObject* parent = nullptr);

    ItemListModel* items() { return &_model; }
    ItemForm* form() { return &_recordForm; }
    QString categoryFilter() const { return _filter; }
    void setCategoryFilter(const QString& id);
    QVariantList filterOptions() const;
    QVariantList formCategoryOptions() const;
    /// Every item and category of the last successful load.
    const QList<Item>& allItems() const { return _records; }
    const QList<Category>& allCategories() const { return _categories; }

    QString deleteQuestion(const QString& id) const override;

    /// "{unit} • Conversion: {factor}", the factor as `formatDecimal` writes it.
    static QString detailText(const QString& unit, double factor);
    /// The name of the last group: items without a (known) category.
    static QString uncategorizedName();
    static QString unknownCategoryProblem(const QString& categoryId);

signals:
    void categoryFilterChanged();
    void optionsChanged();

protected:
    QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) override;
    int _recordCount() const override { return int(_records.size()); }
    QString _message(Message message) const override;
    void _retranslate() override { emit optionsChanged(); }

private:
    void _showItems();

    QList<Category> _categories;
    QString _filter;
    ItemListModel _model;
};

} // namespace tournel
