#pragma once

// The state and flows shared by the master-detail panels (zones, visit frequencies,
// categories, items, machine types): a list on the left and, only while needed, on the right
// the form of a new record or of the selected one.
//
// A panel derives from MasterDetailState, keeps its fields in a MasterDetailForm, and writes
// only what differs:
//   - `_fetch`: the API reads of a load, returning what stores their results;
//   - `_recordCount`, `_form`, `_fillForm`;
//   - `_createRequest`, `_updateRequest`, `_deleteRequest` (one call each);
//   - `_message` and `deleteQuestion` (and, when needed, `deleteWarning`, `_afterSave`,
//     `_afterDelete`, `_retranslate`).
// Loads: the last one requested wins; while the server cannot be reached they show the lists'
// stored snapshots (`offline`). Writes (`runAction`): one at a time, refused in C++ while one
// runs or while offline; a failure or a refusal leaves the form as it was. Every answer that arrives after the
// panel is gone is dropped.

#include "feedback/FailureRule.h"
#include "feedback/PanelOffline.h"
#include "masterdetail/MasterDetailForm.h"
#include "api/ApiService.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <algorithm>
#include <exception>
#include <functional>

namespace tournel {

class MasterDetailState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(MasterDetailState)
    QML_UNCREATABLE("A panel's state derives from it.")
    /// A load is running.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The last load failure (`failed` false when the last load succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
    /// The number of records shown in the header's badge.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The right pane shows the empty form of a new record.
    Q_PROPERTY(bool addMode READ addMode NOTIFY addModeChanged)
    /// Id of the selected record, empty when none.
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectedIdChanged)
    /// Id of the record the form updates, empty when none. Set with the selection; a second
    /// click on the selected record clears only the selection.
    Q_PROPERTY(QString editingId READ editingId NOTIFY editingIdChanged)
    /// The right pane is shown: add mode is on or a record is selected.
    Q_PROPERTY(bool rightPaneVisible READ rightPaneVisible NOTIFY rightPaneVisibleChanged)
    /// A write is in flight; another one is refused until it ends.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// Whether the lists shown are stored snapshots (the offline banner).
    Q_PROPERTY(tournel::PanelOffline* offline READ offline CONSTANT)
public:
    enum class Message { created, updated, deleted };
    /// One write: the API call, made at once with the values of the moment.
    using Request = std::function<QCoro::Task<>(ApiService&)>;

    explicit MasterDetailState(QObject* parent = nullptr);
    ~MasterDetailState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    int count() const { return _recordCount(); }
    bool addMode() const { return _addMode; }
    QString selectedId() const { return _selectedId; }
    QString editingId() const { return _editingId; }
    bool rightPaneVisible() const { return _addMode || !_selectedId.isEmpty(); }
    bool busy() const { return _busy; }
    PanelOffline* offline() { return &_offline; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Starts a load without waiting for it (creation, "Refresh", "Retry", after a write).
    Q_INVOKABLE void reload();
    /// Loads the panel's lists; the answer of a load that is no longer the last one requested
    /// is dropped.
    QCoro::Task<> loadData();

    /// The add button: the empty form of a new record.
    Q_INVOKABLE virtual void enterAddMode();
    /// A click on a record: selects it and fills the form, or, when it is already selected,
    /// only clears the selection.
    Q_INVOKABLE void toggleSelection(const QString& id);
    /// "Cancel" and the form's close icon: no selection, nothing edited, add mode off, form
    /// emptied.
    Q_INVOKABLE void closePane();

    /// The form's create or update button (and Enter in its fields).
    Q_INVOKABLE void submit() { save(); }
    /// Trims and checks the form, then creates (add mode) or updates the edited record.
    /// Refused while a write runs. True when the record was written.
    QCoro::Task<bool> save();

    /// The confirmation question before deleting a record.
    Q_INVOKABLE virtual QString deleteQuestion(const QString& id) const = 0;
    /// A warning shown under the question, empty for none.
    Q_INVOKABLE virtual QString deleteWarning(const QString& id) const { return {}; }
    /// The confirmed deletion of a record.
    Q_INVOKABLE void confirmDelete(const QString& id) { deleteRecord(id); }
    QCoro::Task<bool> deleteRecord(QString id);

    /// One write: refused while another runs or while offline (false); otherwise busy while
    /// `request` runs, then
    /// on success `onSuccess`, a reload and `successMessage` (if any) in a green notice, on
    /// failure the failure's notice with nothing else changed. Nothing happens when the panel is
    /// gone by the time the answer arrives. True on success.
    QCoro::Task<bool> runAction(Request request, std::function<void()> onSuccess,
                                QString successMessage);

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override { reload(); }

signals:
    void loadingChanged();
    void failureChanged();
    void countChanged();
    void addModeChanged();
    void selectedIdChanged();
    void editingIdChanged();
    void rightPaneVisibleChanged();
    void busyChanged();
    /// The language changed and the texts made here were rebuilt.
    void textsChanged();
    /// A load stored its result or its failure.
    void loaded();
    /// A save or delete ended (`ok` false on a refusal or failure).
    void actionFinished(bool ok);

protected:
    using Storer = std::function<void()>;

    /// The API reads of a load, each given `trace`; returns what stores their results (run only
    /// when this load is still the last one requested and the panel is alive).
    virtual QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) = 0;
    virtual int _recordCount() const = 0;
    virtual MasterDetailForm& _form() = 0;
    /// Fills the form with the values of the record just selected.
    virtual void _fillForm(const QString& id) = 0;
    virtual QCoro::Task<> _createRequest(ApiService& api) = 0;
    virtual QCoro::Task<> _updateRequest(ApiService& api, QString id) = 0;
    virtual QCoro::Task<> _deleteRequest(ApiService& api, QString id) = 0;
    virtual QString _message(Message message) const = 0;
    /// After a successful create or update, before the reload: by default the pane closes.
    virtual void _afterSave(bool created) { closePane(); }
    /// After a successful deletion, before the reload: by default nothing changes.
    virtual void _afterDelete(const QString& id) {}
    /// The notice of a failed write: "Error: " and the failure's text form.
    virtual QString _actionFailureMessage(std::exception_ptr failure) const;
    /// The language changed: texts kept by the panel are rebuilt.
    virtual void _retranslate() {}

    void _setAddMode(bool on);
    void _setSelectedId(const QString& id);
    void _setEditingId(const QString& id);

private:
    /// A write refused before it started.
    QCoro::Task<bool> _refused();
    void _setLoading(bool on);
    void _setFailure(std::exception_ptr failure);
    void _setBusy(bool on);
    void _updatePaneVisibility();
    void _languageChanged();

    QPointer<ApiService> _apiOverride;
    bool _loading = true;
    std::exception_ptr _failureError;
    FailureInfo _failure;
    bool _addMode = false;
    QString _selectedId;
    QString _editingId;
    bool _paneVisible = false;
    bool _busy = false;
    quint64 _loadGeneration = 0;
    PanelOffline _offline;
};

/// The record of a plain API resource whose id is `id`, or null.
template <class Record>
const Record* findById(const QList<Record>& records, const QString& id) {
    const auto it = std::find_if(records.cbegin(), records.cend(),
                                 [&](const Record& r) { return apiIdOf(r) == id; });
    return it == records.cend() ? nullptr : &*it;
}

/// The records without "deleted_at", in their order.
template <class Record>
QList<Record> liveRecords(QList<Record> records) {
    records.removeIf([](const Record& r) { return r.deletedAt.has_value(); });
    return records;
}

} // namespace tournel
