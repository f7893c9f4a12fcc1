#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace tournel {

/// The bin's type list: the eight types in key order, each with its icon, its label in the
/// interface language and the number of its records in the bin.
class BinTypeListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, IconRole, ItemCountRole };

    explicit BinTypeListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The number of records of the type at `row`.
    void setItemCount(int row, int count);
    int itemCount(int row) const;
    /// Labels are read again (the language changed).
    void refreshTexts();

private:
    QList<int> _counts;
};

} // namespace tournel
