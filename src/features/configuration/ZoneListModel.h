#pragma once

#include "masterdetail/RowListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// A live zone of the zones panel, with the number of clients in it.
struct ZoneRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString zoneId MEMBER zoneId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int clientCount MEMBER clientCount)
    /// "No clients", "1 client", "{n} clients".
    Q_PROPERTY(QString clientCountText READ clientCountText)
public:
    QString zoneId;
    QString name;
    int clientCount = 0;

    QString clientCountText() const;
};

/// A client of the selected zone.
struct ZoneClientRow {
    Q_GADGET
    Q_PROPERTY(QString clientId MEMBER clientId)
    Q_PROPERTY(QString name MEMBER name)
    /// The avatar letter: the name's first character in upper case, "?" for an empty name.
    Q_PROPERTY(QString initial READ initial)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int machineCount MEMBER machineCount)
    /// The machine pill: "{n} machines" (the same in both languages), empty below 1.
    Q_PROPERTY(QString machineText READ machineText)
public:
    QString clientId;
    QString name;
    QString address;
    int machineCount = 0;

    QString initial() const;
    QString machineText() const;
};

using ZoneListModel = RowListModel<ZoneRow>;
using ZoneClientListModel = RowListModel<ZoneClientRow>;

} // namespace tournel
