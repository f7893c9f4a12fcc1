#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace tournel {

/// Names shown as lines of a bin card (its active references or its cascaded items).
class BinNameListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)
public:
    enum Role { NameRole = Qt::UserRole + 1 };

    BinNameListModel(QStringList names, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList& names() const { return _names; }

private:
    QStringList _names;
};

/// The cards of the selected bin type, in the order the state gives them (by name, ignoring
/// case). Texts are made by the state; the model only shows them.
class BinItemListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        ParentNameRole,
        DeletedTextRole,
        BlockingCountRole,
        BlockingTextRole,
        ReferenceHeadingRole,
        ReferenceColorRole,
        ReferenceIconRole,
        ReferencesRole,
        CascadedItemsRole,
        BusyRole,
        RestoreEnabledRole,
        PurgeEnabledRole,
    };

    struct Row {
        QString id;
        QString name;
        QString parentName;
        /// "Deleted on {date}".
        QString deletedText;
        bool allDevicesSynced = true;
        int blockingCount = 0;
        /// The blocking devices' lines (the pill's tooltip).
        QString blockingText;
        QString referenceHeading;
        QString referenceColor;
        QString referenceIcon;
        QStringList references;
        QStringList cascadedItems;
        /// A restore or purge of this record is running.
        bool busy = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return _rows; }
    int rowOf(const QString& id) const;
    /// Marks the record `id` as having a request in flight (or not).
    void setBusy(const QString& id, bool busy);

signals:
    void countChanged();

private:
    struct Lines {
        QPointer<BinNameListModel> references;
        QPointer<BinNameListModel> cascadedItems;
    };
    QList<Row> _rows;
    QList<Lines> _lines;
};

} // namespace tournel
