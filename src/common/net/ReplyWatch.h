#pragma once

// Limits that every request of the program keeps: a time to connect, a time for the whole
// answer and a size for its body. A server that never answers, answers a byte a second or sends
// without end can then neither leave a screen waiting for ever nor fill the memory.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>

class QNetworkReply;

namespace tournel {

struct RequestLimits {
    /// From the moment the connection is being made to the request sent (host lookup and
    /// TCP handshake, TLS included).
    std::chrono::milliseconds connect{15000};
    /// From the request made to the last byte of the answer.
    std::chrono::milliseconds total{60000};
    /// The largest answer body read; a longer one is cut off. The largest real lists at
    /// 20,000 clients are about 18 MB (all routes), 14 MB (80,000 machines) and 12 MB (clients);
    /// the refill summaries get more (ApiService).
    qint64 maxBodyBytes = qint64(64) << 20;

    /// The program's limits, with shorter time-outs where the test-only variable
    /// TOURNEL_TEST_TIMEOUTS ("CONNECT_MS,TOTAL_MS") asks for them; it can only shorten them.
    static RequestLimits standard();
    /// These limits with the total time multiplied (long operations such as the refills batch).
    RequestLimits longer(int factor) const;
};

/// Watches one reply: reads its body as it arrives, and aborts the reply as soon as a limit is
/// passed. Made a child of the reply, so that it lives exactly as long; `of` finds it again.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class Breach { none, connectTimeout, totalTimeout, tooLarge, readerFailed };
    /// Takes each piece of a body as it arrives.
    using Sink = std::function<void(QByteArrayView)>;

    /// Starts watching `reply` (just made, nothing read from it yet).
    static ReplyWatch* watch(QNetworkReply* reply, const RequestLimits& limits);
    /// The watch of `reply`, or nullptr.
    static ReplyWatch* of(const QNetworkReply* reply);

    /// From now on the body of a successful answer (status 200 to 299) goes to `sink` piece by
    /// piece, and is not kept; the body of any other answer is kept, up to `maxKeptBytes`. The
    /// body size limit still bounds everything received, and the reply reads ahead of the sink
    /// by a bounded amount only. A sink that throws ends the reply (`Breach::readerFailed`),
    /// keeping the exception (`readerError`).
    void streamTo(Sink sink, qint64 maxKeptBytes);

    Breach breach() const { return _breach; }
    const RequestLimits& limits() const { return _limits; }
    /// For `Breach::tooLarge`, the limit that was passed.
    qint64 passedLimit() const { return _passedLimit; }
    /// For `Breach::readerFailed`, what the sink threw.
    std::exception_ptr readerError() const { return _readerError; }
    /// The body read (without what went to a sink); once the reply finished without a
    /// breach, all of it.
    QByteArray takeBody();
    /// What went wrong, naming the request ("GET /admin/clients"), for a time-out: begins with
    /// "Connection timed out", the phrase transport failures of this kind are known by.
    QString timeoutText(const QString& request) const;

private:
    ReplyWatch(QNetworkReply* reply, const RequestLimits& limits);
    void _read();
    void _connected();
    void _fail(Breach breach, qint64 limit = 0);
    /// Whether the body goes to the sink: one is set and the status is a success.
    bool _streaming() const;

    QPointer<QNetworkReply> _reply;
    RequestLimits _limits;
    QByteArray _body;
    qint64 _received = 0;  // every byte of the body read, kept or not
    Sink _sink;
    qint64 _maxKeptBytes = 0;
    qint64 _passedLimit = 0;
    std::exception_ptr _readerError;
    QTimer _connectTimer, _totalTimer;
    Breach _breach = Breach::none;
};

/// A size in megabytes for messages ("64 MB").
QString megabytes(qint64 bytes);

} // namespace tournel
