#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>

namespace tournel {

/// One editable location of the client form: its id (none until it is on the server) and its
/// description.
struct _LocationItem {
    std::optional<QString> id;
    QString description;
    friend bool operator==(const _LocationItem&, const _LocationItem&) = default;
};

/// The client form's locations. Changes are told row by row (insert, move, change, remove),
/// never as a reset, so a view keeps its delegates and a field being typed in keeps its text.
class ClientLocationListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        LocationIdRole = Qt::UserRole + 1,
        DescriptionRole,
        /// The description, or "Description {n}" (n from 1) when it is empty.
        LabelRole,
        /// The label is the placeholder of an empty description.
        PlaceholderRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<_LocationItem>& items() const { return _items; }
    /// The row of a location id, or -1.
    int rowOf(const QString& id) const;

    /// Replaces every row (when the form opens).
    void setItems(QList<_LocationItem> items);
    void append(_LocationItem item);
    void insert(int row, _LocationItem item);
    void replace(int row, _LocationItem item);
    void remove(int row);
    /// Moves a row to `to` (its position once moved).
    void move(int from, int to);

    /// The row where an item belongs in the order of `_sortLocations`: by lower-cased
    /// description, code unit by code unit, after equal ones. `except` is left out of the
    /// count (the row being moved).
    int sortedRow(const QString& description, int except = -1) const;
    /// The order of `_sortLocations`, kept stable.
    static void sortItems(QList<_LocationItem>& items);

signals:
    void countChanged();

private:
    void _labelsChanged(int from);

    QList<_LocationItem> _items;
};

} // namespace tournel
