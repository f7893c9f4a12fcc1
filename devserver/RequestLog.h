#pragma once

// Every admin API request as it arrived (method, decoded path, body), in arrival order, so that
// tests can check which requests an operation sent and in what order.

#include "Store.h"

#include <mutex>
#include <string>
#include <vector>

namespace tournel::devserver {

struct LoggedRequest {
    std::string method;
    std::string path;  // decoded, without the query, e.g. /api/admin/routes/r1/machines/KT-1
    std::string query;
    std::string body;
    bool authorization = false;  // whether it carried an "Authorization" header (never its value)
};

class RequestLog {
public:
    void add(LoggedRequest request);
    std::vector<LoggedRequest> entries();
    void clear();
    /// `[{"method", "path", "query", "body", "authorization"}…]`
    Json toJson();

private:
    std::mutex _mutex;
    std::vector<LoggedRequest> _entries;
};

} // namespace tournel::devserver
