#pragma once

// State of the home panel: the operators, clients, machines and routes loaded one after the
// other, and the figures, warnings and operator chips computed from them.

#include "HomeBadges.h"
#include "HomeFigures.h"
#include "OperatorChipModel.h"
#include "api/ApiService.h"
#include "feedback/FailureRule.h"
#include "feedback/PanelOffline.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

#include <optional>

namespace tournel {

class HomeDashboardContentState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A load is running (true from the start).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The failure of the last load (`failed` false when it succeeded).
    Q_PROPERTY(tournel::FailureInfo failure READ failure NOTIFY failureChanged)
    /// The last load succeeded and nothing is loading: the cards and operators show.
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY contentShownChanged)
    /// Number of clients, machines and routes (all weeks) returned by the last good load.
    Q_PROPERTY(int clientsTotal READ clientsTotal NOTIFY figuresChanged)
    Q_PROPERTY(int machinesTotal READ machinesTotal NOTIFY figuresChanged)
    Q_PROPERTY(int routesTotal READ routesTotal NOTIFY figuresChanged)
    /// Each card's warnings in their order: [{level, count, tooltip}], only those above 0.
    Q_PROPERTY(QVariantList clientBadges READ clientBadges NOTIFY badgesChanged)
    Q_PROPERTY(QVariantList machineBadges READ machineBadges NOTIFY badgesChanged)
    Q_PROPERTY(QVariantList routeBadges READ routeBadges NOTIFY badgesChanged)
    /// The operators' chips, in the server's order.
    Q_PROPERTY(tournel::OperatorChipModel* operators READ operators CONSTANT)
    /// Whether the figures come from stored snapshots (the offline banner).
    Q_PROPERTY(tournel::PanelOffline* offline READ offline CONSTANT)
public:
    explicit HomeDashboardContentState(QObject* parent = nullptr);
    ~HomeDashboardContentState() override;

    bool loading() const { return _loading; }
    FailureInfo failure() const { return _failure; }
    bool contentShown() const { return !_loading && !_failure.failed; }
    const HomeFigures& figures() const { return _figures; }
    int clientsTotal() const { return _figures.clients.total; }
    int machinesTotal() const { return _figures.machines.total; }
    int routesTotal() const { return _figures.routes.total; }
    QVariantList clientBadges() const;
    QVariantList machineBadges() const;
    QVariantList routeBadges() const;
    OperatorChipModel* operators() { return &_operators; }
    PanelOffline* offline() { return &_offline; }

    /// The API used by the panel; the registry's ApiService when none was given.
    void setApiService(ApiService* api) { _apiOverride = api; }
    ApiService* apiService() const;
    /// The date whose planning week counts as current; today's local date when not set.
    void setToday(std::optional<QDate> today) { _today = today; }

    /// Starts a load without waiting for it (opening, "Refresh", "Retry").
    Q_INVOKABLE void reload();
    /// Loads the operators, clients, machines and routes one after the other, then computes
    /// the figures. When loads overlap, the last one requested wins; a failure keeps the
    /// figures of the last good load (not shown).
    QCoro::Task<> loadData();

    // QQmlParserStatus: a panel made by QML starts its load at once.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadingChanged();
    void failureChanged();
    void contentShownChanged();
    void figuresChanged();
    void badgesChanged();
    /// A load stored its figures or its failure.
    void loaded();

private:
    void _setLoading(bool on);
    void _setFailure(const FailureInfo& failure);
    void _updateContentShown();

    QPointer<ApiService> _apiOverride;
    std::optional<QDate> _today;
    bool _loading = true;
    bool _contentShown = false;
    FailureInfo _failure;
    HomeFigures _figures;
    quint64 _loadGeneration = 0;
    OperatorChipModel _operators;
    PanelOffline _offline;
};

} // namespace tournel
