#pragma once

#include "api/Errors.h"
#include "api/SnapshotTrace.h"
#include "model/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include "model/JsonFwd.h"

#include <qcorotask.h>

#include <memory>
#include <optional>

namespace tournel {

class EnvFile;
class SecretStore;
class SnapshotStore;

/// The admin API's plain resources: where each lives, which record it holds, which field of
/// the record is its id, and its create and update bodies (`void` where the API has none).
/// `ApiService::list`, `create`, `update` and `remove` work on any of them.
template <class Record>
struct ApiResource;

#define TOURNEL_API_RESOURCE(Record, resourcePath, idField, CreateBody, UpdateBody)             \
    template <>                                                                                 \
    struct ApiResource<Record> {                                                                \
        static constexpr const char* path = resourcePath;                                       \
        static constexpr QString Record::*id = &Record::idField;                                \
        using Create = CreateBody;                                                              \
        using Update = UpdateBody;                                                              \
    }

TOURNEL_API_RESOURCE(Client, "/admin/clients", clientId, ClientCreate, ClientUpdate);
TOURNEL_API_RESOURCE(Machine, "/admin/machines", serialNumber, MachineCreate, MachineUpdate);
TOURNEL_API_RESOURCE(MachineType, "/admin/machine-types", machineTypeId, MachineTypeCreate,
                     MachineTypeUpdate);
TOURNEL_API_RESOURCE(Item, "/admin/items", itemId, ItemCreate, ItemUpdate);
TOURNEL_API_RESOURCE(Category, "/admin/categories", categoryId, CategoryCreate, CategoryUpdate);
TOURNEL_API_RESOURCE(Zone, "/admin/zones", zoneId, ZoneCreate, ZoneUpdate);
TOURNEL_API_RESOURCE(VisitDefinition, "/admin/visits", visitId, VisitDefinitionCreate,
                     VisitDefinitionUpdate);
TOURNEL_API_RESOURCE(RouteModel, "/admin/routes", routeId, RouteCreate, void);
TOURNEL_API_RESOURCE(Operator, "/admin/operators", employeeId, void, void);

#undef TOURNEL_API_RESOURCE

/// The id of a record of a plain resource.
template <class Record>
const QString& apiIdOf(const Record& record) {
    return record.*ApiResource<Record>::id;
}

/// The one client of the admin REST API. Every operation performs exactly one HTTP request:
/// no retry, no time-out of its own. Reading operations accept any 2xx status; creating ones
/// need 201, updating and deleting ones 200, linking ones 200 or 201.
///
/// Snapshots: with a `SnapshotStore` set, every successful read of clients, machines, machine
/// types, items, categories, zones, visit definitions, operators, all routes and a week's
/// routes keeps its answer. A read given a `SnapshotTrace` that allows it answers with that
/// kept list when the server cannot be reached (a `NetworkError`; an HTTP answer, 4xx or 5xx,
/// is never replaced) and notes it in the trace; without a kept list, or with one that cannot
/// be read any more, the `NetworkError` goes on as before.
class ApiService : public QObject {
    Q_OBJECT
    /// True while an API key is held and not empty.
    Q_PROPERTY(bool hasApiKey READ hasApiKey NOTIFY apiKeyChanged)
public:
    /// The development server used when TOURNEL_API_URL is absent.
    static QString defaultBaseUrl() { return QStringLiteral("http://localhost:7003/api"); }

    explicit ApiService(QObject* parent = nullptr);
    ApiService(SecretStore& secrets, QObject* parent = nullptr);
    /// Requests still in flight end with a NetworkError, so that nothing waits on an answer
    /// that can no longer come.
    ~ApiService() override;

    /// Sets the base URL from TOURNEL_API_URL (or the default) and loads the stored key.
    QCoro::Task<ApiService*> init(const EnvFile& env);
    /// Sets the base URL and loads the stored key.
    QCoro::Task<ApiService*> init(QString baseUrl);

    QString baseUrl() const { return _baseUrl; }
    bool hasApiKey() const { return _apiKey.has_value() && !_apiKey->isEmpty(); }
    /// Keeps the key in memory first, then in the secret store.
    QCoro::Task<> setApiKey(QString key);
    /// Forgets the key in memory first, deletes the kept lists, then removes the key from the
    /// secret store (also when the lists could not be deleted; that failure is thrown after).
    QCoro::Task<> clearApiKey();

    QNetworkAccessManager* network() { return &_network; }

    /// Where the answers of the kept lists go; none by default (nothing is kept).
    void setSnapshotStore(SnapshotStore* store) { _snapshots = store; }
    SnapshotStore* snapshotStore() const { return _snapshots; }
    /// The key of a kept list: the request's address.
    QString snapshotKey(const QString& path) const { return _baseUrl + path; }

    /// One small read whose only purpose is to find out whether the server answers: completes
    /// on any HTTP answer, throws NetworkError when none comes.
    QCoro::Task<> probe();

    // Generic operations on a plain resource (`ApiResource`): the list (any 2xx), a creation
    // (201, the created record read back), an update and a deletion (200) of the record with
    // that id, percent-encoded in the path.
    template <class Record>
    QCoro::Task<QList<Record>> list(SnapshotTrace trace = {});
    template <class Record>
    QCoro::Task<Record> create(typename ApiResource<Record>::Create body);
    template <class Record>
    QCoro::Task<> update(QString id, typename ApiResource<Record>::Update body);
    template <class Record>
    QCoro::Task<> remove(QString id);

    // Reading operations
    // (the kept lists: see the class comment for `trace`)
    QCoro::Task<QList<Client>> getClients(SnapshotTrace trace = {});
    QCoro::Task<QList<Machine>> getMachines(SnapshotTrace trace = {});
    QCoro::Task<QList<MachineType>> getMachineTypes(SnapshotTrace trace = {});
    QCoro::Task<QList<Item>> getItems(SnapshotTrace trace = {});
    QCoro::Task<QList<Category>> getCategories(SnapshotTrace trace = {});
    QCoro::Task<QList<Zone>> getZones(SnapshotTrace trace = {});
    QCoro::Task<QList<VisitDefinition>> getVisitDefinitions(SnapshotTrace trace = {});
    QCoro::Task<QList<Operator>> getOperators(SnapshotTrace trace = {});
    QCoro::Task<QList<RouteModel>> getRoutes(SnapshotTrace trace = {});
    QCoro::Task<QList<RouteModel>> getRoutesByWeek(int year, int week, SnapshotTrace trace = {});
    QCoro::Task<QList<SyncStatusEntry>> getSyncStatus();
    QCoro::Task<QList<BinItem>> getBinItems(QString type);
    QCoro::Task<DailySummaryResponse> getDailySummary(int year, int week);
    QCoro::Task<DailySummaryBatchResponse> getDailySummaryBatch(int fromYear, int fromWeek);

    // Creating operations
    QCoro::Task<Client> createClient(ClientCreate body);
    QCoro::Task<ClientLocation> createClientLocation(QString clientId, ClientLocationCreate body);
    QCoro::Task<Machine> createMachine(MachineCreate body);
    QCoro::Task<MachineType> createMachineType(MachineTypeCreate body);
    QCoro::Task<Item> createItem(ItemCreate body);
    QCoro::Task<Category> createCategory(CategoryCreate body);
    QCoro::Task<Zone> createZone(ZoneCreate body);
    QCoro::Task<VisitDefinition> createVisitDefinition(VisitDefinitionCreate body);
    QCoro::Task<RouteModel> createRoute(RouteCreate body);

    // Updating operations
    QCoro::Task<> updateClient(QString clientId, ClientUpdate body);
    QCoro::Task<> updateClientLocation(QString clientId, QString locationId, ClientLocationUpdate body);
    QCoro::Task<> updateMachine(QString serialNumber, MachineUpdate body);
    QCoro::Task<> updateMachineType(QString machineTypeId, MachineTypeUpdate body);
    QCoro::Task<> updateItem(QString itemId, ItemUpdate body);
    QCoro::Task<> updateCategory(QString categoryId, CategoryUpdate body);
    QCoro::Task<> updateZone(QString zoneId, ZoneUpdate body);
    QCoro::Task<> updateVisitDefinition(QString visitId, VisitDefinitionUpdate body);
    QCoro::Task<> setVanStock(QString routeId, QList<VanStockItem> items);

    // Deleting operations
    QCoro::Task<> deleteClient(QString clientId);
    QCoro::Task<> deleteClientLocation(QString clientId, QString locationId);
    QCoro::Task<> deleteMachine(QString serialNumber);
    QCoro::Task<> deleteMachineType(QString machineTypeId);
    QCoro::Task<> deleteItem(QString itemId);
    QCoro::Task<> deleteCategory(QString categoryId);
    QCoro::Task<> deleteZone(QString zoneId);
    QCoro::Task<> deleteVisitDefinition(QString visitId);
    QCoro::Task<> deleteRoute(QString routeId);
    QCoro::Task<> removeMachineFromRoute(QString routeId, QString machineId);
    QCoro::Task<> removeItemFromMachineType(QString machineTypeId, QString itemId);
    QCoro::Task<> clearVanStock(QString routeId);

    // Linking operations
    QCoro::Task<> addClientToRoute(QString routeId, QString clientId);
    QCoro::Task<> addMachineToRoute(QString routeId, QString machineId);
    QCoro::Task<> addItemToMachineType(QString machineTypeId, QString itemId);

    // Bin operations
    QCoro::Task<> restoreBinItem(QString entityType, QString entityId);
    QCoro::Task<> purgeBinItem(QString entityType, QString entityId);

    /// An answer as received: status and body, with the body's text decoded by its charset.
    struct Reply {
        int status = 0;
        QByteArray body;       // raw bytes
        QString text;          // decoded text
        bool utf8 = true;      // the raw bytes are the UTF-8 form of `text`
        QByteArray jsonBytes() const { return utf8 ? body : text.toUtf8(); }
    };

    /// Percent-encodes a path variable as a URI component.
    static QString encode(const QString& value);

signals:
    void apiKeyChanged();
    /// The server answered a request (with any HTTP status).
    void serverAnswered();
    /// A read answered with the list kept under `key`, received at `receivedAt`.
    void snapshotServed(const QString& key, const QDateTime& receivedAt);

private:
    QCoro::Task<Reply> _send(QByteArray verb, QString pathAndQuery,
                             std::optional<QByteArray> body = std::nullopt);
    QList<QPair<QByteArray, QByteArray>> _headers() const;
    /// The JSON of a reading operation's answer, or ApiException for a non-2xx status.
    simdjson::dom::element _handleResponse(const Reply& reply);
    template <class T>
    QList<T> _readList(const Reply& reply);
    template <class T>
    T _readObject(const Reply& reply);
    template <class T>
    QCoro::Task<QList<T>> _getList(QString path);
    /// A kept list: read and kept, or, when the server cannot be reached and `trace` allows
    /// it, answered with the kept one.
    template <class T>
    QCoro::Task<QList<T>> _getKeptList(QString path, SnapshotTrace trace);
    /// The kept answer of `key` as records, noted in `trace`; nothing when none is kept or it
    /// cannot be read (one warning line).
    template <class T>
    std::optional<QList<T>> _storedList(const QString& key, const SnapshotTrace& trace);
    /// Keeps a list's answer; a failure to keep it is only reported (one warning line).
    void _keepSnapshot(const QString& key, const QByteArray& json);
    template <class T>
    QCoro::Task<T> _create(QString path, QByteArray body);
    /// A writing request that succeeds only on `success` (or `alsoSuccess` when given).
    QCoro::Task<> _write(QByteArray verb, QString path, std::optional<QByteArray> body, int success,
                         int alsoSuccess = -1);

    QNetworkAccessManager _network;
    SecretStore* _secrets;
    SnapshotStore* _snapshots = nullptr;
    QString _baseUrl = defaultBaseUrl();
    std::optional<QString> _apiKey;
    std::unique_ptr<simdjson::dom::parser> _parser;  // reused: its buffers grow once
};

} // namespace tournel
