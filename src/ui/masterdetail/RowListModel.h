#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tournel {

/// The untyped half of `RowListModel`: the roles, named after the row's properties, the
/// `count` property, and texts read again when the language changes.
class RowListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(RowListModel)
    QML_UNCREATABLE("A row list is made by a panel's state.")
    /// The number of rows.
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    RowListModelBase(const QMetaObject& row, QObject* parent);

    QHash<int, QByteArray> roleNames() const override;
    /// The role of the row property `name`, -1 when there is none.
    int role(const QByteArray& name) const;

signals:
    void countChanged();

protected:
    /// The row property of a role, or an invalid property.
    QMetaProperty _property(int role) const;
    /// Replaces every row (`replace` swaps the stored list) and tells the views.
    void _reset(qsizetype oldCount, qsizetype newCount, const std::function<void()>& replace);

private:
    const QMetaObject& _row;
};

/// A list model of `Row`s, a Q_GADGET whose properties are the roles: a member
/// (`Q_PROPERTY(QString name MEMBER name)`) or a computed text
/// (`Q_PROPERTY(QString countText READ countText)`, read again on a language change).
///
///     using ZoneListModel = RowListModel<ZoneRow>;
///     model.setRows(rows);
template <class Row>
class RowListModel : public RowListModelBase {
public:
    explicit RowListModel(QObject* parent = nullptr) : RowListModelBase(Row::staticMetaObject, parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= _rows.size())
            return {};
        return _property(role).readOnGadget(&_rows.at(index.row()));
    }

    void setRows(QList<Row> rows) {
        _reset(_rows.size(), rows.size(), [&] { _rows.swap(rows); });
    }
    const QList<Row>& rows() const { return _rows; }

private:
    QList<Row> _rows;
};

} // namespace tournel
