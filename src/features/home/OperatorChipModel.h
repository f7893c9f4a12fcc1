#pragma once

// The operators of the home panel as chips: each with its name and the letter of its avatar,
// in the server's order.

#include "model/Operator.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

class OperatorChipModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, InitialRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setOperators(QList<Operator> operators);
    const QList<Operator>& operators() const { return _operators; }

    /// The first character of the name in upper case (a whole character, also outside the
    /// basic plane); "?" for an empty name.
    static QString avatarInitial(const QString& name);

signals:
    void countChanged();

private:
    QList<Operator> _operators;
};

} // namespace tournel
