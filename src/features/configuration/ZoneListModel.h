#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace tournel {

/// The live zones of the zones panel, in the order the API returned them, each with the number
/// of clients in it and that number's text.
class ZoneListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ZoneIdRole = Qt::UserRole + 1, NameRole, ClientCountRole, ClientCountTextRole };

    struct Row {
        QString zoneId;
        QString name;
        int clientCount = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return _rows; }
    /// Texts are read again (the language changed).
    void refreshTexts();

signals:
    void countChanged();

private:
    QList<Row> _rows;
};

/// The clients of the selected zone, ordered by name compared in lower case.
class ZoneClientListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ClientIdRole = Qt::UserRole + 1, NameRole, InitialRole, AddressRole,
                MachineCountRole, MachineTextRole };

    struct Row {
        QString clientId;
        QString name;
        QString address;
        int machineCount = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Sorts the rows by name in lower case and shows them.
    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return _rows; }

    /// The avatar letter: the name's first character in upper case, "?" for an empty name.
    static QString initialOf(const QString& name);
    /// The machine pill: "{n} machines", empty below 1.
    static QString machineText(int machineCount);

signals:
    void countChanged();

private:
    QList<Row> _rows;
};

} // namespace tournel
