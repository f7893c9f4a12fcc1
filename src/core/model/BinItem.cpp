#include "model/BinItem.h"
#include "model/Json.h"

namespace tournel {

namespace {

// A list that reads as empty when the value is not an array (elements stay strict).
template <class T>
QList<T> lenientList(const json::Object& o, std::string_view key) {
    auto e = o.get(key);
    if (!e || !e->is_array())
        return {};
    return json::readList<T>(*e, o.path().child(key));
}

} // namespace

ActiveReference ActiveReference::fromJson(const json::Object& o) {
    return ActiveReference{o.string("id"), o.string("name")};
}

json::Ordered ActiveReference::toJson() const {
    json::Ordered o;
    json::put(o, "id", id);
    json::put(o, "name", name);
    return o;
}

CascadedBinItem CascadedBinItem::fromJson(const json::Object& o) {
    return CascadedBinItem{o.string("id"), o.string("name")};
}

json::Ordered CascadedBinItem::toJson() const {
    json::Ordered o;
    json::put(o, "id", id);
    json::put(o, "name", name);
    return o;
}

BinItem BinItem::fromJson(const json::Object& o) {
    BinItem b;
    b.id = o.string("id");
    b.name = o.string("name");
    b.deletedAt = o.string("deletedAt");
    b.activeReferenceCount = o.int32Or("activeReferenceCount", 0);
    b.activeReferences = lenientList<ActiveReference>(o, "activeReferences");
    b.cascadedItems = lenientList<CascadedBinItem>(o, "cascadedItems");
    b.allDevicesSynced = o.optBool("allDevicesSynced").value_or(true);
    b.parentName = o.stringOr("parentName");
    return b;
}

json::Ordered BinItem::toJson() const {
    json::Ordered o;
    json::put(o, "id", id);
    json::put(o, "name", name);
    json::put(o, "deletedAt", deletedAt);
    o["activeReferenceCount"] = activeReferenceCount;
    o["activeReferences"] = json::objectArray(activeReferences);
    o["cascadedItems"] = json::objectArray(cascadedItems);
    o["allDevicesSynced"] = allDevicesSynced;
    json::put(o, "parentName", parentName);
    return o;
}

SyncStatusEntry SyncStatusEntry::fromJson(const json::Object& o) {
    return SyncStatusEntry{
        o.string("employeeId"),
        o.stringOr("employeeName"),
        o.optString("deviceName"),
        o.string("lastSyncAt"),
    };
}

json::Ordered SyncStatusEntry::toJson() const {
    json::Ordered o;
    json::put(o, "employeeId", employeeId);
    json::put(o, "employeeName", employeeName);
    json::putIf(o, "deviceName", deviceName);
    json::put(o, "lastSyncAt", lastSyncAt);
    return o;
}

} // namespace tournel
