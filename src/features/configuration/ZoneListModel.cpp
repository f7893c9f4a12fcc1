#include "ZoneListModel.h"

#include "ZonesContentState.h"

namespace tournel {

QString ZoneRow::clientCountText() const {
    return ZonesContentState::clientCountText(clientCount);
}

QString ZoneClientRow::initial() const {
    if (name.isEmpty())
        return QStringLiteral("?");
    // One user-perceived character, also when it is outside the basic plane.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString ZoneClientRow::machineText() const {
    return machineCount < 1 ? QString() : QStringLiteral("%1 machines").arg(machineCount);
}

} // namespace tournel
