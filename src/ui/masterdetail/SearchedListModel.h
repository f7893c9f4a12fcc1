#pragma once

// The machinery of the searched lists (clients, machines): the records of the last load, deleted
// ones included; their search keys, made once per load by an index; the filter the user asked
// for; and the positions of the records shown, in the order the index gives them. A keystroke
// only runs the index's filter again.

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace tournel {

/// The untyped half of `SearchedListModel`: the shown positions and their count.
class SearchedListModelBase : public QAbstractListModel {
    Q_OBJECT
    /// The number of rows shown.
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;

signals:
    void countChanged();

protected:
    /// Shows the records at `positions` of the loaded list, in that order.
    void _show(std::vector<int> positions);
    /// The loaded position of the record shown at `row`, or -1.
    int _positionAt(int row) const;
    /// Tells the views that `roles` of every shown row changed (texts read again).
    void _refreshRoles(const QList<int>& roles);

    std::vector<int> _shown;
};

/// A searched list of `Record`s, each known by the id `Record::*Id`. `Index(records)` makes the
/// search keys of one load and `index.filter(filter)` gives the loaded positions to show.
template <class Record, class Index, class Filter, QString Record::*Id>
class SearchedListModel : public SearchedListModelBase {
public:
    using SearchedListModelBase::SearchedListModelBase;

    /// Shows the records that match `filter`.
    void setFilter(const Filter& filter) {
        _filter = filter;
        _refilter();
    }
    const Filter& filter() const { return _filter; }

    /// Every record of the last load, deleted ones included, in the loaded order.
    const QList<Record>& allRecords() const { return _records; }
    /// The record shown at `row`, or null.
    const Record* recordAt(int row) const {
        const int position = _positionAt(row);
        return position < 0 ? nullptr : &_records[position];
    }
    /// The row showing the record with that id, or -1.
    int rowOf(const QString& id) const {
        for (size_t i = 0; i < _shown.size(); ++i)
            if (_records[_shown[i]].*Id == id)
                return int(i);
        return -1;
    }

protected:
    /// A new load: its records and their search keys; the filter is kept.
    void _setRecords(QList<Record> records) {
        _records = std::move(records);
        _index = Index(_records);
        _refilter();
    }

private:
    void _refilter() { _show(_index.filter(_filter)); }

    QList<Record> _records;
    Index _index;
    Filter _filter;
};

} // namespace tournel
