#pragma once

// State of the bin panel: the deleted records of the eight types and the operator devices'
// synchronisation, loaded together; the selected type's cards; restore and purge.

#include "BinItemListModel.h"
#include "BinTypeListModel.h"
#include "api/ApiService.h"
#include "feedback/FailureRule.h"
#include "model/BinItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>


namespace tournel {

class BinContentState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A load is running (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The failure of the last load (`failed` false when it succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
    /// The last load succeeded and nothing is loading: the lists, the banner and the total show.
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY contentShownChanged)
    /// The number of records in the bin over all types.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    /// Position of the selected type in the type list (0, "zones", at the start).
    Q_PROPERTY(int selectedTypeIndex READ selectedTypeIndex WRITE selectType NOTIFY selectedTypeChanged)
    Q_PROPERTY(QString selectedTypeKey READ selectedTypeKey NOTIFY selectedTypeChanged)
    /// The eight types with their counts.
    Q_PROPERTY(tournel::BinTypeListModel* types READ types CONSTANT)
    /// The cards of the selected type.
    Q_PROPERTY(tournel::BinItemListModel* items READ items CONSTANT)
public:
    explicit BinContentState(QObject* parent = nullptr);
    ~BinContentState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    bool contentShown() const { return !_loading && !_failure.failed; }
    int totalCount() const;
    int selectedTypeIndex() const { return _selected; }
    QString selectedTypeKey() const;
    BinTypeListModel* types() { return &_typeModel; }
    BinItemListModel* items() { return &_itemModel; }

    /// The records of a type key as last loaded, in the server's order.
    QList<BinItem> itemsOf(const QString& key) const;
    /// The devices as last loaded.
    const QList<SyncStatusEntry>& devices() const { return _devices; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;

    /// Starts a load without waiting for it (opening, "Refresh", "Retry").
    Q_INVOKABLE void reload();
    /// Loads the eight lists and the devices at once. When loads overlap, the last one
    /// requested wins.
    QCoro::Task<> loadData();

    Q_INVOKABLE void selectType(int index);

    /// The dialogs' questions for a record of the selected type.
    Q_INVOKABLE QString restoreQuestion(const QString& id) const;
    Q_INVOKABLE QString purgeQuestion(const QString& id) const;
    /// The purge question for a record that `activeReferenceCount` live records refer to.
    static QString purgeMessage(int activeReferenceCount);

    /// The confirmed restore or purge of a record of the selected type. Refused (no request)
    /// while a restore or purge of the same record runs; a purge is also refused while a device
    /// has not synchronised since the deletion.
    Q_INVOKABLE void restore(const QString& id);
    Q_INVOKABLE void purge(const QString& id);
    QCoro::Task<> restoreItem(QString id);
    QCoro::Task<> purgeItem(QString id);
    /// A restore or purge of the record `id` of the selected type is running.
    Q_INVOKABLE bool isBusy(const QString& id) const;

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadingChanged();
    void failureChanged();
    void contentShownChanged();
    void totalCountChanged();
    void selectedTypeChanged();
    /// A load stored its result or its failure.
    void loaded();
    /// A restore or purge ended (`ok` false when refused or failed).
    void actionFinished(bool ok);

private:
    enum class Action { restore, purge };
    QCoro::Task<> _runAction(Action action, QString id);
    const BinItem* _find(int typeIndex, const QString& id) const;
    void _storeItems(int typeIndex, QList<BinItem> items);
    void _storeDevices(QList<SyncStatusEntry> devices);
    void _refreshItems();
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _setBusy(int typeIndex, const QString& id, bool busy);
    static QString _busyKey(int typeIndex, const QString& id);

    QPointer<ApiService> _apiOverride;
    bool _loading = true;
    FailureInfo _failure;
    QList<QList<BinItem>> _lists;
    QList<SyncStatusEntry> _devices;
    int _selected = 0;
    int _total = 0;
    bool _contentShown = false;
    QSet<QString> _busy;
    quint64 _loadGeneration = 0;
    BinTypeListModel _typeModel;
    BinItemListModel _itemModel;
};

} // namespace tournel
