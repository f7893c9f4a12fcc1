#pragma once

// The admin API's operations: method + decoded path segments (after "/api/admin") to a store
// call, with the documented success status.

#include "Store.h"

#include <QDate>

#include <map>
#include <string>
#include <vector>

namespace tournel::devserver {

struct Answer {
    int status = 200;
    Json body;
};

/// Handles one authorised admin request; throws HttpError for error answers.
/// `segments` are the percent-decoded path segments after "admin".
Answer handleAdmin(Store& store, const std::string& method, const std::vector<std::string>& segments,
                   const std::multimap<std::string, std::string>& query, const std::string& body,
                   QDate today);

} // namespace tournel::devserver
