#pragma once

// Fault switches for tests: for requests whose path matches, answer late, answer with a given
// status and body, answer malformed JSON, or drop the connection mid-answer; or behave as a
// hostile server: never answer, answer one byte at a time, send a huge, endlessly nested,
// never-ending or million-element body.

#include "Store.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tournel::devserver {

struct FaultRule {
    int id = 0;
    std::string method;  // empty: any
    std::string path;    // decoded path; a trailing "*" matches any path with that prefix
    int delayMs = 0;
    int status = 0;      // 0: leave the status alone
    std::string body;
    std::string contentType = "application/json";
    bool malformed = false;
    bool drop = false;
    bool hang = false;             // accept the request and answer only once the switches are cleared
    int trickleMs = 0;             // send the real answer one byte every this many milliseconds
    std::int64_t hugeBytes = 0;    // a valid JSON array of this many bytes
    bool announceLength = false;   // ... with its length in Content-Length (otherwise chunked)
    std::int64_t deepNesting = 0;  // this many nested arrays
    bool endless = false;          // a JSON array that never closes
    std::int64_t repeat = 0;       // a JSON array of this many copies of `body`
    int remaining = -1;  // how many requests it still applies to; -1: no limit
    int skip = 0;        // matching requests let through untouched before it applies


    bool matches(const std::string& m, const std::string& p) const;
};

class FaultSwitches {
public:
    /// Reads a rule from its JSON form (`path`, `method`, `delay_ms`, `status`, `body`,
    /// `content_type`, `malformed`, `drop`, `times`, `after`: the number of matching requests
    /// let through before the rule applies; the hostile ones `hang`, `trickle_ms`,
    /// `huge_body_mb` with `content_length`, `deep_nesting`, `endless`, `repeat`); throws
    /// HttpError 400 on a bad form.
    int add(const Json& rule);
    /// Removes every rule and lets the answers being delayed go at once.
    void clear();
    Json list();
    /// The first rule for this request, counting the use; nothing when none applies.
    std::optional<FaultRule> take(const std::string& method, const std::string& path);
    /// Waits `ms` milliseconds (negative: without end), or less when `clear` is called
    /// meanwhile; false when it was.
    bool delay(int ms);
    /// Counts the calls of `clear`: a hostile answer stops once it changed.
    unsigned clearCount();

private:
    std::mutex _mutex;
    std::vector<FaultRule> _rules;
    int _nextId = 1;
    std::condition_variable _cleared;
    unsigned _clearCount = 0;
};

} // namespace tournel::devserver
