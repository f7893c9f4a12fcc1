#include "RequestLog.h"

namespace tournel::devserver {

void RequestLog::add(LoggedRequest request) {
    std::lock_guard lock(_mutex);
    // A demo server may run for days: only the most recent requests are kept.
    constexpr std::size_t kKept = 20000;
    if (_entries.size() >= kKept)
        _entries.erase(_entries.begin(), _entries.begin() + kKept / 2);
    _entries.push_back(std::move(request));
}

std::vector<LoggedRequest> RequestLog::entries() {
    std::lock_guard lock(_mutex);
    return _entries;
}

void RequestLog::clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

Json RequestLog::toJson() {
    Json out = Json::array();
    for (const LoggedRequest& r : entries())
        out.push_back(Json{{"method", r.method}, {"path", r.path}, {"query", r.query}, {"body", r.body},
                             {"authorization", r.authorization}});
    return out;
}

} // namespace tournel::devserver
