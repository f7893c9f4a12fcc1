/*
 * Exposes a Q_GADGET row type's properties as model roles, where a role is the property's index
 * plus a fixed offset. `roleNames`, `role` and `_property` all depend on that same offset.
 * Replacing the rows is a full reset, with `countChanged` only when the size changes. A language
 * change marks every row changed so computed texts are read again.
 */
#include "masterdetail/RowListModel.h"

#include "l10n/Retranslation.h"

#include <QMetaProperty>

namespace tournel {

namespace {
// Property 0 maps to UserRole + 1, property 1 to UserRole + 2, and so on.
constexpr int kFirstRole = Qt::UserRole + 1;
}

RowListModelBase::RowListModelBase(const QMetaObject& row, QObject* parent)
    : QAbstractListModel(parent), _row(row) {
    // Computed texts follow the language.
    connect(Retranslation::instance(), &Retranslation::changed, this, [this] {
        // Skipped when empty, since index(0) to index(-1) is no valid range.
        if (const int n = rowCount(); n > 0)
            emit dataChanged(index(0), index(n - 1));
    });
}

QHash<int, QByteArray> RowListModelBase::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < _row.propertyCount(); ++i)
        names.insert(kFirstRole + i, _row.property(i).name());
    return names;
}

int RowListModelBase::role(const QByteArray& name) const {
    const int i = _row.indexOfProperty(name.constData());
    return i < 0 ? -1 : kFirstRole + i;
}

QMetaProperty RowListModelBase::_property(int role) const {
    return _row.property(role - kFirstRole);
}

void RowListModelBase::_reset(qsizetype oldCount, qsizetype newCount,
                              const std::function<void()>& replace) {
    beginResetModel();
    replace();
    endResetModel();
    if (oldCount != newCount)
        emit countChanged();
}

} // namespace tournel
