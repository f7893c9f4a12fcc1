#include "LoopbackServer.h"

#include <algorithm>
#include <cctype>

namespace tournel::test {

std::string RecordedRequest::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.target = req.target;
        r.path = req.target.substr(0, req.target.find('?'));
        r.body = req.body;
        for (const auto& [k, v] : req.headers) {
            std::string lower = k;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            r.headers.emplace(lower, v);
        }
        CannedAnswer a;
        std::function<CannedAnswer(const RecordedRequest&)> fn;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(r);
            a = _answer;
            fn = _handler;
        }
        if (fn)
            a = fn(r);
        res.status = a.status;
        if (!a.body.empty() || !a.contentType.empty())
            res.set_content(a.body, a.contentType.c_str());
    };
    _server.Get(".*", handler);
    _server.Post(".*", handler);
    _server.Put(".*", handler);
    _server.Delete(".*", handler);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // The socket listens from bind on, so clients may connect before the loop runs.
}

LoopbackServer::~LoopbackServer() {
    _server.stop();
    if (_thread.joinable())
        _thread.join();
}

QString LoopbackServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

void LoopbackServer::answer(CannedAnswer a) {
    std::lock_guard lock(_mutex);
    _answer = std::move(a);
    _handler = nullptr;
}

void LoopbackServer::handle(std::function<CannedAnswer(const RecordedRequest&)> fn) {
    std::lock_guard lock(_mutex);
    _handler = std::move(fn);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

RecordedRequest LoopbackServer::last() const {
    std::lock_guard lock(_mutex);
    return _requests.empty() ? RecordedRequest{} : _requests.back();
}

void LoopbackServer::clear() {
    std::lock_guard lock(_mutex);
    _requests.clear();
}

} // namespace tournel::test
