#pragma once

// The part shared by the list panels whose records open in a side panel with a form of their
// own (clients, machines): the load's state, the side panel's identity, and the deletion of
// one record at a time.
//
// A panel derives from SidePanelListState and writes its load (`_beginLoad`, `_isCurrentLoad`,
// `_endLoad` around its requests, each request given the load's snapshot trace), keeps its selected record and reports it with
// `_setSelectionIdentity`, and gives what a deletion needs (`_deleteRequest`, `_deletedText`,
// `_closeSidePanelOf`, `_reloadAfterDelete`).

#include "api/ApiService.h"
#include "feedback/FailureRule.h"
#include "feedback/PanelOffline.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <exception>

namespace tournel {

class SidePanelListState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(SidePanelListState)
    QML_UNCREATABLE("A list panel's state derives from it.")
    /// A full load is running (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The last load's failure (`failed` false when it succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
    /// The side panel shows a new record.
    Q_PROPERTY(bool creating READ creating NOTIFY selectionChanged)
    Q_PROPERTY(bool sidePanelOpen READ sidePanelOpen NOTIFY selectionChanged)
    /// The side panel's identity: the selected record's, "new" while creating, empty when
    /// closed. Changes only when the identity does: the form inside the side panel is built
    /// afresh when it changes and kept while it stays, also across reloads of the list.
    Q_PROPERTY(QString sidePanelIdentity READ sidePanelIdentity NOTIFY sidePanelIdentityChanged)
    /// A deletion is in flight.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    /// Whether the lists shown are stored snapshots (the offline banner).
    Q_PROPERTY(tournel::PanelOffline* offline READ offline CONSTANT)
public:
    /// The side panel's identity while a new record is being created.
    static inline const QString newIdentity = QStringLiteral("new");

    explicit SidePanelListState(QObject* parent = nullptr);
    ~SidePanelListState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    bool creating() const { return _creating; }
    bool sidePanelOpen() const { return !_recordIdentity.isEmpty() || _creating; }
    QString sidePanelIdentity() const { return _identity; }
    bool deleting() const { return _deleting; }
    PanelOffline* offline() { return &_offline; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override { reload(); }

    /// Starts a full load without waiting ("Refresh", "Retry").
    Q_INVOKABLE virtual void reload() = 0;
    /// The dialog answered yes: deletes the record. Refused while another deletion runs or
    /// while offline.
    Q_INVOKABLE void confirmDelete(const QString& id);

    /// Deletes a confirmed record: on success its side panel closes, the list reloads and a
    /// notice says so; on failure the error is shown and the list is kept.
    QCoro::Task<> _deleteRecord(QString id);

signals:
    void loadingChanged();
    void failureChanged();
    void selectionChanged();
    void sidePanelIdentityChanged();
    void deletingChanged();
    /// A full load stored its results or its failure.
    void loaded();
    /// A deletion ended (`ok` false on a refusal or failure).
    void deleteFinished(bool ok);

protected:
    /// Starts a full load: a new generation, loading on, the failure cleared, and the trace its
    /// requests are given. Returns the API, or null when none is registered: the load has then
    /// ended with that failure.
    ApiService* _beginLoad(quint64& generation, SnapshotTrace& trace);
    /// Whether no later load was requested since `generation` started.
    bool _isCurrentLoad(quint64 generation) const { return generation == _loadGeneration; }
    /// Ends the current load, with its failure when it failed (the lists keep what they held).
    void _endLoad(const SnapshotTrace& trace, const FailureInfo& failure = {});

    /// The selection changed: `recordIdentity` is the selected record's identity ("" for none),
    /// `creating` whether the side panel shows a new record.
    void _setSelectionIdentity(const QString& recordIdentity, bool creating);

    /// The API call of a deletion.
    virtual QCoro::Task<> _deleteRequest(ApiService& api, QString id) = 0;
    /// The notice of a done deletion.
    virtual QString _deletedText() const = 0;
    /// The notice of a failed deletion.
    virtual QString _deleteFailureText(const std::exception& error) const;
    /// Closes the side panel when it shows the deleted record.
    virtual void _closeSidePanelOf(const QString& id) = 0;
    /// The full load run after a deletion.
    virtual void _reloadAfterDelete() { reload(); }

private:
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _setDeleting(bool on);

    QPointer<ApiService> _apiOverride;
    bool _loading = true;
    FailureInfo _failure;
    QString _recordIdentity;
    bool _creating = false;
    QString _identity;
    bool _deleting = false;
    /// Full loads requested so far; only the last one stores its answer.
    quint64 _loadGeneration = 0;
    PanelOffline _offline;
};

} // namespace tournel
