#pragma once

// The stand-in servers on loopback: the admin API (under /api), the pairing server with its
// approval page, generated map tiles (/tiles/{z}/{x}/{y}.png on both ports) and the test
// switches under /_dev (loopback only). Usable in-process by tests (ports 0 pick free ones).

#include "Faults.h"
#include "Pairing.h"
#include "RequestLog.h"
#include "Seed.h"
#include "Store.h"

#include <QDate>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace tournel::devserver {

struct DevServerOptions {
    int apiPort = 7003;
    int pairingPort = 7001;
    std::string dbPath = ":memory:";
    std::string seed = "demo";  // demo | scale:N | none; only applied to an empty database
    PairingOptions pairing;
    std::vector<std::string> apiKeys;  // accepted in addition to the keys handed out by pairing
    bool verbose = false;
    /// A file that gets one line per request with its Authorization header, and every key the
    /// server accepts or hands out (tests check that keys show up nowhere else); empty: none.
    std::string requestLogFile;
    /// Date that decides the current week of the refill summaries; invalid: today.
    QDate today;
    /// PEM certificate and key: both ports then speak HTTPS only. Empty: plain HTTP.
    std::string tlsCert;
    std::string tlsKey;
};

class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Opens and seeds the database, binds both ports and starts serving.
    /// Throws std::runtime_error when a port cannot be bound or the database cannot be opened.
    void start();
    void stop();
    /// Closes the admin API's port (connections are then refused, as by a server that is down;
    /// a request on a connection opened before gets its answer cut off) or opens it again on
    /// the same port; the pairing port and the data stay.
    void setApiDown(bool down);
    bool apiDown() const { return _apiDown; }

    int apiPort() const { return _apiPort; }
    int pairingPort() const { return _pairingPort; }
    std::string scheme() const;          // "https" with a certificate, otherwise "http"
    std::string apiBaseUrl() const;      // http(s)://127.0.0.1:{apiPort}/api
    std::string pairingBaseUrl() const;  // http(s)://127.0.0.1:{pairingPort}

    PairingRegistry& pairing() { return *_pairing; }
    FaultSwitches& faults() { return _faults; }
    /// The admin API requests received so far, in arrival order.
    RequestLog& requests() { return _requests; }
    /// Runs `fn` with the store, serialised with the requests.
    void withStore(const std::function<void(Store&)>& fn);

private:
    void _handle(const httplib::Request& req, httplib::Response& res, bool apiPort);
    void _handleDev(const std::string& path, const httplib::Request& req, httplib::Response& res,
                    bool apiPortRequest);
    void _handleAdmin(const std::string& path, const httplib::Request& req, httplib::Response& res);
    void _handlePairing(const std::string& path, const httplib::Request& req, httplib::Response& res);
    bool _authorised(const httplib::Request& req);
    /// Routes every method of `server` to `_handle`.
    /// A plain server, or an HTTPS one when a certificate was given.
    std::unique_ptr<httplib::Server> _newServer() const;
    void _configure(httplib::Server& server, bool apiPort);
    /// Appends a line to the request log file, when there is one.
    void _logLine(const std::string& line);
    /// Answers with the hostile body a fault asks for; false when it asks for none.
    bool _sendHostile(const FaultRule& fault, httplib::Response& res);

    DevServerOptions _options;
    std::unique_ptr<Store> _store;
    std::mutex _storeMutex;
    std::unique_ptr<PairingRegistry> _pairing;
    FaultSwitches _faults;
    RequestLog _requests;
    std::set<std::string> _presetKeys;
    std::string _formToken;
    std::unique_ptr<httplib::Server> _api, _pair;
    std::thread _apiThread, _pairThread;
    std::mutex _logFileMutex;
    int _apiPort = 0, _pairingPort = 0;
    std::mutex _downMutex;
    std::atomic<bool> _apiDown = false;
    /// Admin API servers closed by `setApiDown`, whose threads still finish their open
    /// connections (joined by `stop`).
    std::vector<std::pair<std::unique_ptr<httplib::Server>, std::thread>> _closedApis;
};

/// Percent-decodes one path segment ("+" stays "+").
std::string percentDecode(const std::string& text);

} // namespace tournel::devserver
