#include "OperatorChipModel.h"

namespace tournel {

int OperatorChipModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_operators.size());
}

QVariant OperatorChipModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Operator& o = _operators.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return o.name;
    case InitialRole:
        return avatarInitial(o.name);
    default:
        return {};
    }
}

QHash<int, QByteArray> OperatorChipModel::roleNames() const {
    return {{NameRole, "name"}, {InitialRole, "initial"}};
}

void OperatorChipModel::setOperators(QList<Operator> operators) {
    const bool countChanges = operators.size() != _operators.size();
    beginResetModel();
    _operators = std::move(operators);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QString OperatorChipModel::avatarInitial(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("?");
    const bool pair = name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate();
    return name.left(pair ? 2 : 1).toUpper();
}

} // namespace tournel
