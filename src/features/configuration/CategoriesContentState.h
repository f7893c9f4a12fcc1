#pragma once

#include "CategoryForm.h"
#include "ReferenceRows.h"
#include "masterdetail/RecordPanelState.h"

namespace tournel {

/// State of the categories panel: the live categories ordered by name, and the name and icon
/// form. Deleting does not touch the selection or the form.
class CategoriesContentState : public tournel::RecordPanelState<Category, CategoryForm> {
    Q_OBJECT
    QML_ELEMENT
    /// The live categories (`CategoryRow`s), ordered by name (case-sensitive).
    Q_PROPERTY(tournel::RowListModelBase* categories READ categories CONSTANT)
    Q_PROPERTY(tournel::CategoryForm* form READ form CONSTANT)
public:
    explicit CategoriesContentState(QObject* parent = nullptr) : RecordPanelState(parent) {}

    CategoryListModel* categories() { return &_model; }
    CategoryForm* form() { return &_recordForm; }

    QString deleteQuestion(const QString& id) const override;

protected:
    QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) override;
    int _recordCount() const override { return int(_records.size()); }
    QString _message(Message message) const override;

private:
    CategoryListModel _model;
};

} // namespace tournel
