#include "Faults.h"

#include "StoreFields.h"

#include <chrono>

namespace tournel::devserver {

bool FaultRule::matches(const std::string& m, const std::string& p) const {
    if (!method.empty() && method != m)
        return false;
    if (!path.empty() && path.back() == '*')
        return p.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0;
    return path == p;
}

int FaultSwitches::add(const Json& body) {
    using namespace fields;
    FaultRule r;
    r.path = reqText(body, "path");
    r.method = optText(body, "method").value_or("");
    r.delayMs = static_cast<int>(optInteger(body, "delay_ms").value_or(0));
    r.status = static_cast<int>(optInteger(body, "status").value_or(0));
    r.body = optText(body, "body").value_or("");
    r.contentType = optText(body, "content_type").value_or("application/json");
    r.remaining = static_cast<int>(optInteger(body, "times").value_or(-1));
    r.skip = static_cast<int>(optInteger(body, "after").value_or(0));
    if (r.skip < 0)
        throw HttpError{400, "after must not be negative"};
    for (const char* flag : {"malformed", "drop"}) {
        if (body.contains(flag) && !body[flag].is_boolean())
            throw HttpError{400, std::string(flag) + " must be a boolean"};
    }
    r.malformed = body.value("malformed", false);
    r.drop = body.value("drop", false);
    for (const char* flag : {"hang", "content_length", "endless"}) {
        if (body.contains(flag) && !body[flag].is_boolean())
            throw HttpError{400, std::string(flag) + " must be a boolean"};
    }
    r.hang = body.value("hang", false);
    r.announceLength = body.value("content_length", false);
    r.endless = body.value("endless", false);
    r.trickleMs = static_cast<int>(optInteger(body, "trickle_ms").value_or(0));
    r.hugeBytes = optInteger(body, "huge_body_mb").value_or(0) << 20;
    r.deepNesting = optInteger(body, "deep_nesting").value_or(0);
    r.repeat = optInteger(body, "repeat").value_or(0);
    if (r.trickleMs < 0 || r.trickleMs > 60000)
        throw HttpError{400, "trickle_ms must be between 0 and 60000"};
    if (r.hugeBytes < 0 || r.hugeBytes > (std::int64_t(4) << 30))
        throw HttpError{400, "huge_body_mb must be between 0 and 4096"};
    if (r.deepNesting < 0 || r.deepNesting > 1'000'000'000)
        throw HttpError{400, "deep_nesting must be between 0 and 1000000000"};
    if (r.repeat < 0 || r.repeat > 1'000'000'000)
        throw HttpError{400, "repeat must be between 0 and 1000000000"};
    if (r.delayMs < 0 || r.delayMs > 120000)
        throw HttpError{400, "delay_ms must be between 0 and 120000"};
    if (r.status != 0 && (r.status < 100 || r.status > 599))
        throw HttpError{400, "status must be an HTTP status"};
    std::lock_guard lock(_mutex);
    r.id = _nextId++;
    _rules.push_back(r);
    return r.id;
}

void FaultSwitches::clear() {
    {
        std::lock_guard lock(_mutex);
        _rules.clear();
        ++_clearCount;
    }
    _cleared.notify_all();
}

bool FaultSwitches::delay(int ms) {
    std::unique_lock lock(_mutex);
    const unsigned count = _clearCount;
    if (ms < 0) {
        _cleared.wait(lock, [&] { return _clearCount != count; });
        return false;
    }
    return !_cleared.wait_for(lock, std::chrono::milliseconds(ms), [&] { return _clearCount != count; });
}

unsigned FaultSwitches::clearCount() {
    std::lock_guard lock(_mutex);
    return _clearCount;
}

Json FaultSwitches::list() {
    std::lock_guard lock(_mutex);
    Json out = Json::array();
    for (const FaultRule& r : _rules) {
        Json j;
        j["id"] = r.id;
        j["method"] = r.method;
        j["path"] = r.path;
        j["delay_ms"] = r.delayMs;
        j["status"] = r.status;
        j["malformed"] = r.malformed;
        j["drop"] = r.drop;
        j["hang"] = r.hang;
        j["trickle_ms"] = r.trickleMs;
        j["huge_body_mb"] = r.hugeBytes >> 20;
        j["content_length"] = r.announceLength;
        j["deep_nesting"] = r.deepNesting;
        j["endless"] = r.endless;
        j["repeat"] = r.repeat;
        j["times"] = r.remaining;
        j["after"] = r.skip;
        out.push_back(std::move(j));
    }
    return out;
}

std::optional<FaultRule> FaultSwitches::take(const std::string& method, const std::string& path) {
    std::lock_guard lock(_mutex);
    for (auto it = _rules.begin(); it != _rules.end(); ++it) {
        if (!it->matches(method, path))
            continue;
        if (it->skip > 0) {
            --it->skip;  // this request passes untouched, and no later rule applies to it
            return std::nullopt;
        }
        FaultRule r = *it;
        if (it->remaining > 0 && --it->remaining == 0)
            _rules.erase(it);
        return r;
    }
    return std::nullopt;
}

} // namespace tournel::devserver
