#pragma once

// The common state and flows of the reference-data panels (zones, visit frequencies,
// categories, items, machine types): a list on the left, and on the right, only while needed,
// the form of a new record or of the selected one.
//
// A panel derives from this class and states only what differs:
//   - `_fetch`: the API reads of its load; it returns the function that stores the results,
//     which runs only when this load is still the last one requested and the panel is alive;
//   - `_recordCount`, `_fillForm`, `_trimFields`, `_validate`, `_resetForm`;
//   - `_createRequest` / `_updateRequest` / `_deleteRequest` and what follows their success;
//   - its messages (`_message`).
// Every flow here checks the lifetime guard after each await, so a panel closed while a
// request is in flight drops the late answer.

#include "feedback/FailureRule.h"
#include "api/ApiService.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <functional>

namespace tournel {


class ConfigurationPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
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
    /// The right pane is shown: add mode is on or a record is selected.
    Q_PROPERTY(bool rightPaneVisible READ rightPaneVisible NOTIFY rightPaneVisibleChanged)
    /// A save or delete request is in flight.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    enum class Message { created, updated, deleted };

    explicit ConfigurationPanelState(QObject* parent = nullptr);
    ~ConfigurationPanelState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    int count() const { return _recordCount(); }
    bool addMode() const { return _addMode; }
    QString selectedId() const { return _selectedId; }
    bool rightPaneVisible() const { return _addMode || !_selectedId.isEmpty(); }
    bool busy() const { return _busy > 0; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Starts a load without waiting for it (the panel's "Refresh" and "Retry").
    Q_INVOKABLE void reload();
    /// Loads the panel's lists. When loads overlap, the last one requested wins.
    QCoro::Task<> loadData();

    /// The add button: the empty form of a new record.
    Q_INVOKABLE virtual void enterAddMode();
    /// A click on a record: selects it and fills the form, or, when it is already selected,
    /// only clears the selection.
    Q_INVOKABLE void toggleSelection(const QString& id);
    /// "Cancel" and the form's close icon: no selection, add mode off, fields emptied.
    Q_INVOKABLE void closePane();

    /// The form's create or update button (and Enter in its fields).
    Q_INVOKABLE void submit();
    QCoro::Task<> save();

    /// The confirmation question before deleting a record.
    Q_INVOKABLE virtual QString deleteQuestion(const QString& id) const = 0;
    /// A warning shown under the question, empty for none.
    Q_INVOKABLE virtual QString deleteWarning(const QString& id) const;
    /// The confirmed deletion of a record.
    Q_INVOKABLE void confirmDelete(const QString& id);
    QCoro::Task<> deleteRecord(QString id);

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadingChanged();
    void failureChanged();
    void countChanged();
    void addModeChanged();
    void selectedIdChanged();
    void rightPaneVisibleChanged();
    void busyChanged();
    /// The language changed: texts made here are to be read again.
    void textsChanged();
    /// A load stored its result or its failure.
    void loaded();
    /// A save or delete ended (`ok` false on a refusal or failure).
    void actionFinished(bool ok);

protected:
    using Storer = std::function<void()>;

    /// The API reads of a load; returns what stores their results.
    virtual QCoro::Task<Storer> _fetch(ApiService& api) = 0;
    virtual int _recordCount() const = 0;
    /// Fills the form with the record's values after it was selected.
    virtual void _fillForm(const QString& id) = 0;
    /// What a second click on the selected record clears (by default the selection).
    virtual void _clearSelection() { _setSelectedId({}); }
    /// Closes the pane: by default no selection, add mode off and `_emptyFields`.
    virtual void _resetForm();
    virtual void _emptyFields() = 0;
    /// Trims every text field.
    virtual void _trimFields() = 0;
    /// The message of a refused form, empty when the form may be sent.
    virtual QString _validate() const = 0;
    /// Whether "save" outside add mode has a record to update (by default a selection).
    virtual bool _canUpdate() const { return !_selectedId.isEmpty(); }
    virtual QCoro::Task<> _createRequest(ApiService& api) = 0;
    virtual QCoro::Task<> _updateRequest(ApiService& api) = 0;
    virtual QCoro::Task<> _deleteRequest(ApiService& api, QString id) = 0;
    /// After a successful create or update, before the reload starts: resets the form as the
    /// panel specifies (by default `_resetForm`).
    virtual void _afterSave(bool created) { _resetForm(); }
    /// After a successful deletion, before the reload starts (by default nothing).
    virtual void _afterDelete(const QString& id) {}
    virtual QString _message(Message message) const = 0;
    /// The language changed (models re-read their texts).
    virtual void _retranslate() {}

    void _setAddMode(bool on);
    void _setSelectedId(const QString& id);
    void _notifyCount() { emit countChanged(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _setBusy(int delta);
    void _updatePaneVisibility();
    /// Ends a save or delete request: shows the failure notice, if any; true on success.
    bool _endAction(const QString& failureMessage);

    QPointer<ApiService> _apiOverride;
    bool _loading = true;
    FailureInfo _failure;
    bool _addMode = false;
    QString _selectedId;
    bool _paneVisible = false;
    int _busy = 0;
    quint64 _loadGeneration = 0;
};

} // namespace tournel
