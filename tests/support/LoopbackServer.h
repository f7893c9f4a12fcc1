#pragma once

// An HTTP server on a free loopback port, run on its own thread, that records every request
// and answers with what the test set up. Used to prove which requests go out.

#include <httplib.h>

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tournel::test {

struct RecordedRequest {
    std::string method;
    std::string path;     // as sent, still percent-encoded, without the query
    std::string target;   // path and query as sent
    std::string body;
    std::multimap<std::string, std::string> headers;  // names lower-cased

    bool hasHeader(const std::string& name) const { return headers.count(name) > 0; }
    std::string header(const std::string& name) const;
};

struct CannedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    int port() const { return _port; }
    QString baseUrl() const;  // http://127.0.0.1:{port}

    /// Every request gets this answer unless a handler is set.
    void answer(CannedAnswer a);
    void answer(int status, std::string body, std::string contentType = "application/json") {
        answer(CannedAnswer{status, std::move(body), std::move(contentType)});
    }
    /// Full control: return the answer for a recorded request.
    void handle(std::function<CannedAnswer(const RecordedRequest&)> fn);

    std::vector<RecordedRequest> requests() const;
    RecordedRequest last() const;
    void clear();

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    CannedAnswer _answer;
    std::function<CannedAnswer(const RecordedRequest&)> _handler;
};

} // namespace tournel::test
