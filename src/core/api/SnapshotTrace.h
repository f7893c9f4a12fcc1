#pragma once

#include <QDateTime>

#include <memory>

namespace tournel {

/// What a load tells the lists it reads: whether a read that cannot reach the server may
/// answer with the list's stored snapshot instead, and, once the reads have ended, whether any
/// did and the time of the oldest snapshot used. Copies share one record, so a load hands the
/// same trace to each of its reads (it outlives the load's owner, which may be gone by then).
class SnapshotTrace {
public:
    /// No fallback: a transport failure reaches the caller as it is.
    SnapshotTrace() = default;
    /// A trace for one load, allowing the fallback.
    static SnapshotTrace start() {
        SnapshotTrace trace;
        trace._use = std::make_shared<Use>();
        return trace;
    }

    bool allowsFallback() const { return bool(_use); }
    /// Some read answered with a snapshot.
    bool usedSnapshot() const { return _use && _use->oldest.isValid(); }
    /// When the oldest snapshot used was received (invalid when none was used).
    QDateTime oldest() const { return _use ? _use->oldest : QDateTime(); }
    /// Both are copies of the same load's trace.
    bool sameLoad(const SnapshotTrace& other) const { return _use == other._use; }
    /// A read answered with a snapshot received at `receivedAt`.
    void record(const QDateTime& receivedAt) const {
        if (_use && (!_use->oldest.isValid() || receivedAt < _use->oldest))
            _use->oldest = receivedAt;
    }

private:
    struct Use {
        QDateTime oldest;
    };
    std::shared_ptr<Use> _use;
};

} // namespace tournel
