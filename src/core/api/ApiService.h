#pragma once

#include "api/Errors.h"
#include "model/Records.h"

#include <QByteArray>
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
/// no retry, no cache, no time-out of its own. Reading operations accept any 2xx status;
/// creating ones need 201, updating and deleting ones 200, linking ones 200 or 201.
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
    /// Forgets the key in memory first, then removes it from the secret store.
    QCoro::Task<> clearApiKey();

    QNetworkAccessManager* network() { return &_network; }

    // Generic operations on a plain resource (`ApiResource`): the list (any 2xx), a creation
    // (201, the created record read back), an update and a deletion (200) of the record with
    // that id, percent-encoded in the path.
    template <class Record>
    QCoro::Task<QList<Record>> list();
    template <class Record>
    QCoro::Task<Record> create(typename ApiResource<Record>::Create body);
    template <class Record>
    QCoro::Task<> update(QString id, typename ApiResource<Record>::Update body);
    template <class Record>
    QCoro::Task<> remove(QString id);

    // Reading operations
    QCoro::Task<QList<Client>> getClients();
    QCoro::Task<QList<Machine>> getMachines();
    QCoro::Task<QList<MachineType>> getMachineTypes();
    QCoro::Task<QList<Item>> getItems();
    QCoro::Task<QList<Category>> getCategories();
    QCoro::Task<QList<Zone>> getZones();
    QCoro::Task<QList<VisitDefinition>> getVisitDefinitions();
    QCoro::Task<QList<Operator>> getOperators();
    QCoro::Task<QList<RouteModel>> getRoutes();
    QCoro::Task<QList<RouteModel>> getRoutesByWeek(int year, int week);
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
    /// A UTF-8 body is decoded only when its text is asked for (an error message): a list of
    /// thousands of records goes to the JSON reader as it came, never through UTF-16.
    struct Reply {
        int status = 0;
        QByteArray body;       // raw bytes
        QString decoded;       // the text of a body in another charset than UTF-8
        bool utf8 = true;      // the raw bytes are the UTF-8 form of the text
        QString text() const { return utf8 ? QString::fromUtf8(body) : decoded; }
        QByteArray jsonBytes() const { return utf8 ? body : decoded.toUtf8(); }
    };

    /// Percent-encodes a path variable as a URI component.
    static QString encode(const QString& value);

signals:
    void apiKeyChanged();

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
    template <class T>
    QCoro::Task<T> _create(QString path, QByteArray body);
    /// A writing request that succeeds only on `success` (or `alsoSuccess` when given).
    QCoro::Task<> _write(QByteArray verb, QString path, std::optional<QByteArray> body, int success,
                         int alsoSuccess = -1);

    QNetworkAccessManager _network;
    SecretStore* _secrets;
    QString _baseUrl = defaultBaseUrl();
    std::optional<QString> _apiKey;
    std::unique_ptr<simdjson::dom::parser> _parser;  // reused: its buffers grow once
};

} // namespace tournel
