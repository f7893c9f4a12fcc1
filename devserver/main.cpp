// tournel-devserver: the admin API, pairing server and tile server of Tournel on loopback,
// for running, demonstrating and testing the application without the company's servers.

#include "DevServer.h"

#include <httplib.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <iostream>

#include <signal.h>
#include <unistd.h>

using namespace tournel::devserver;

namespace {

// Reads option `name` as an integer in [min, max], bounds included. A non-number or a value out of
// range prints the allowed range and ends the whole process with status 2, so callers never get a
// bad value. Example: --session-ttl 0 with min 1 exits with "needs a number between 1 and 86400".
// An option that is unset and has no default reads as an empty string, which toInt rejects, so it
// is called only for options with defaults or after isSet.
int intOption(const QCommandLineParser& p, const QString& name, int min, int max) {
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        std::fprintf(stderr, "tournel-devserver: --%s needs a number between %d and %d\n",
                     qPrintable(name), min, max);
        std::exit(2);
    }
    return v;
}

/// Client mode: approve or reject a pending code on a running stand-in.
int decide(int port, const std::string& action, const std::string& code, const std::string& name) {
    httplib::Client client("127.0.0.1", port);
    // employee_name goes into the body only when a name was passed; otherwise the request carries
    // just the pairing code.
    Json body{{"pairing_code", code}};
    if (!name.empty())
        body["employee_name"] = name;
    auto res = client.Post(("/_dev/pairing/" + action).c_str(), body.dump(), "application/json");
    if (!res) {
        std::fprintf(stderr, "tournel-devserver: no stand-in on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (res->status != 200) {
        std::fprintf(stderr, "tournel-devserver: %s\n", res->body.c_str());
        return 1;
    }
    // main passes only "approve" or "reject", so any action other than "approve" prints
    // "rejected".
    std::printf("tournel-devserver: %s %s\n", code.c_str(), action == "approve" ? "approved" : "rejected");
    return 0;
}

/// Client mode: mark one operator's device (or every device for "all") as synchronised now on
/// a running stand-in, so that purges waiting on it go through.
int syncDevice(int port, const std::string& employeeId) {
    httplib::Client client("127.0.0.1", port);
    // An empty JSON object, not null, so "all" sends "{}"; leaving out employee_id is what asks
    // for every device.
    Json body = Json::object();
    if (employeeId != "all")
        body["employee_id"] = employeeId;
    auto res = client.Post("/_dev/devices/sync", body.dump(), "application/json");
    if (!res) {
        std::fprintf(stderr, "tournel-devserver: no stand-in on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (res->status != 200) {
        std::fprintf(stderr, "tournel-devserver: %s\n", res->body.c_str());
        return 1;
    }
    std::printf("tournel-devserver: %s synchronised\n",
                employeeId == "all" ? "every device" : employeeId.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tournel-devserver"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Stand-in servers for Tournel on 127.0.0.1 only (not shipped):\n"
        "  admin API     http://127.0.0.1:<api-port>/api  (bearer API key required)\n"
        "  pairing       http://127.0.0.1:<pairing-port>  (approval page at /)\n"
        "  map tiles     http://127.0.0.1:<pairing-port>/tiles/{z}/{x}/{y}.png (also on the API port)\n"
        "  test switches /_dev/... on both ports (loopback only, JSON bodies):\n"
        "    POST /_dev/faults {path, method?, delay_ms?, status?, body?, malformed?, drop?, times?,\n"
        "      after?, hang? (no answer until cleared), trickle_ms? (the answer a byte at a time),\n"
        "      huge_body_mb?, content_length?, deep_nesting?, endless?, repeat? (copies of body)}\n"
        "    DELETE /_dev/faults (also ends the delays under way), GET /_dev/faults,\n"
        "    POST /_dev/devices/sync {employee_id?},\n"
        "    GET /_dev/pairing/sessions, POST /_dev/pairing/approve|reject {pairing_code}\n"
        "    GET /_dev/requests (admin API requests in arrival order), DELETE /_dev/requests\n"
        "    POST /_dev/down, DELETE /_dev/down, GET /_dev/down on the pairing port: close the\n"
        "      admin API's port (connections refused, as by a server that is down) and open it again\n"
        "With --tls-cert and --tls-key both ports speak HTTPS instead (https:// in the lines above).\n"
        "Prints one line when ready, then serves until SIGINT/SIGTERM."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("api-port"), QStringLiteral("Port of the admin API (0: any free port)."),
         QStringLiteral("PORT"), QStringLiteral("7003")},
        {QStringLiteral("pairing-port"), QStringLiteral("Port of the pairing server and tiles (0: any free port)."),
         QStringLiteral("PORT"), QStringLiteral("7001")},
        {QStringLiteral("db"), QStringLiteral("SQLite file of the data, or :memory: (default)."),
         QStringLiteral("PATH"), QStringLiteral(":memory:")},
        {QStringLiteral("seed"),
         QStringLiteral("Data for an empty database: demo (default), scale:N (N clients, ~4N machines) or none."),
         QStringLiteral("SEED"), QStringLiteral("demo")},
        {QStringLiteral("auto-approve"),
         QStringLiteral("Approve every pairing session this many seconds after it starts (default: off)."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("session-ttl"), QStringLiteral("Lifetime of a pairing session (default 600)."),
         QStringLiteral("SECONDS"), QStringLiteral("600")},
        {QStringLiteral("employee-name"), QStringLiteral("Employee name handed out by approvals."),
         QStringLiteral("NAME"), QStringLiteral("Camille Payet")},
        {QStringLiteral("api-key"),
         QStringLiteral("Also accept this API key (repeatable; for tests, never for real keys)."),
         QStringLiteral("KEY")},
        {QStringLiteral("watch-pid"), QStringLiteral("Exit when the process with this id ends."),
         QStringLiteral("PID")},
        {QStringLiteral("approve"),
         QStringLiteral("Client mode: approve the pending CODE on the stand-in at --pairing-port, then exit."),
         QStringLiteral("CODE")},
        {QStringLiteral("reject"),
         QStringLiteral("Client mode: reject the pending CODE on the stand-in at --pairing-port, then exit."),
         QStringLiteral("CODE")},
        {QStringLiteral("sync-device"),
         QStringLiteral("Client mode: mark the device of operator ID (employee id, or all) as synchronised now"
                        " on the stand-in at --api-port, then exit."),
         QStringLiteral("ID")},
        {QStringLiteral("verbose"), QStringLiteral("Log every request (method, path, status) on stderr.")},
        {QStringLiteral("request-log"),
         QStringLiteral("Append each request's Authorization header, and every key accepted or handed out,"
                        " to FILE (for tests that check keys show up nowhere else)."),
         QStringLiteral("FILE")},
        {QStringLiteral("tls-cert"), QStringLiteral("Serve HTTPS on both ports with this PEM certificate (with --tls-key)."),
         QStringLiteral("FILE")},
        {QStringLiteral("tls-key"), QStringLiteral("PEM private key of --tls-cert."), QStringLiteral("FILE")},
    });
    p.process(app);

    // Read first because --approve and --reject need only the pairing port. When both are given,
    // --approve wins.
    const int pairingPort = intOption(p, QStringLiteral("pairing-port"), 0, 65535);
    if (p.isSet(QStringLiteral("approve")) || p.isSet(QStringLiteral("reject"))) {
        const bool approve = p.isSet(QStringLiteral("approve"));
        // The name is passed only when --employee-name was typed, so the option's default name is
        // never sent with a client-mode decision.
        return decide(pairingPort, approve ? "approve" : "reject",
                      p.value(approve ? QStringLiteral("approve") : QStringLiteral("reject")).toStdString(),
                      p.isSet(QStringLiteral("employee-name"))
                          ? p.value(QStringLiteral("employee-name")).toStdString()
                          : std::string());
    }

    DevServerOptions o;
    o.apiPort = intOption(p, QStringLiteral("api-port"), 0, 65535);
    // Checked only after --approve and --reject: with both kinds given, the pairing decision is
    // made and no sync is sent.
    if (p.isSet(QStringLiteral("sync-device")))
        return syncDevice(o.apiPort, p.value(QStringLiteral("sync-device")).toStdString());
    o.pairingPort = pairingPort;
    o.dbPath = p.value(QStringLiteral("db")).toStdString();
    o.seed = p.value(QStringLiteral("seed")).toStdString();
    // The TTL must lie between 1 and 86400 seconds. Auto-approve also accepts 0, and when it is
    // not given DevServerOptions keeps its own default.
    o.pairing.sessionTtlSeconds = intOption(p, QStringLiteral("session-ttl"), 1, 86400);
    if (p.isSet(QStringLiteral("auto-approve")))
        o.pairing.autoApproveSeconds = intOption(p, QStringLiteral("auto-approve"), 0, 86400);
    o.pairing.employeeName = p.value(QStringLiteral("employee-name")).toStdString();
    // Empty --api-key values are dropped; repeated keys are all kept, in order.
    for (const QString& key : p.values(QStringLiteral("api-key")))
        if (!key.isEmpty())
            o.apiKeys.push_back(key.toStdString());
    o.verbose = p.isSet(QStringLiteral("verbose"));
    // File options that were not given become empty strings.
    o.requestLogFile = p.value(QStringLiteral("request-log")).toStdString();
    o.tlsCert = p.value(QStringLiteral("tls-cert")).toStdString();
    o.tlsKey = p.value(QStringLiteral("tls-key")).toStdString();
    pid_t watched = 0;
    if (p.isSet(QStringLiteral("watch-pid")))
        watched = intOption(p, QStringLiteral("watch-pid"), 1, 1 << 30);

    // Signals are taken synchronously below; block them before the server threads start.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Threads created later inherit this mask, so SIGINT, SIGTERM and SIGHUP stay pending rather
    // than ending the process or reaching a server thread, and sigtimedwait below collects them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a peer that has closed its connection would otherwise raise SIGPIPE and end the
    // process; with the signal ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    DevServer server(o);
    // If start-up throws, the message is printed and the exit code is 1 before any ready line, so
    // a script waiting for that line sees the process end instead.
    try {
        server.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tournel-devserver: %s\n", e.what());
        return 1;
    }
    // std::endl flushes, so a reader on a pipe gets this single line as soon as both servers have
    // started. Tiles are served under the pairing base URL.
    std::cout << "tournel-devserver: admin API on " << server.apiBaseUrl() << ", pairing on "
              << server.pairingBaseUrl() << ", tiles on " << server.pairingBaseUrl() << "/tiles"
              << std::endl;

    // Wakes at least once a second. sigtimedwait returns a positive signal number when a blocked
    // stop signal arrives, and -1 on the one-second timeout, after which the watched process is
    // checked.
    for (;;) {
        timespec second{1, 0};
        if (sigtimedwait(&stopSignals, nullptr, &second) > 0)
            break;
        // kill with signal 0 sends nothing and only tests the pid. ESRCH means the process is
        // gone; other errors such as EPERM keep the server running.
        if (watched > 0 && kill(watched, 0) != 0 && errno == ESRCH)
            break;
    }
    // Both servers are stopped and the exit code is 0, whichever way the loop ended.
    server.stop();
    return 0;
}
