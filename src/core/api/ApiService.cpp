/*
 * Talks to the server's administration HTTP API. init sets the base URL and loads the stored API
 * key; every request then goes through _send, which builds the URL, attaches the headers, awaits
 * the reply, throws NetworkError when no complete HTTP answer arrived and decodes the body. Each
 * call then checks the status itself, through _handleResponse, _create or _write, throwing
 * ApiException on an unexpected one. One simdjson parser serves every parse, and the generic
 * per-record templates are instantiated at the end of the file.
 */
#include "api/ApiService.h"

#include "model/Json.h"
#include "net/TransportFailure.h"
#include "storage/EnvFile.h"
#include "storage/SecretStore.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>
#include <qcoronetworkreply.h>

namespace tournel {

namespace {

// Name of the secret-store entry holding the API key, shared by init, setApiKey and clearApiKey.
const QString kApiKeyEntry = QStringLiteral("api_key");

// Decodes the body with the charset of the answer's Content-Type: JSON without a charset is
// UTF-8, anything else without a known charset is Latin-1.
void decodeBody(const QNetworkReply& reply, ApiService::Reply& out) {
    const QString contentType = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    QString charset;
    const auto params = contentType.split(QLatin1Char(';'));
    // Parameters start after the first ';' and, if several name a charset, the last one wins. For
    // text/plain; charset="ISO-8859-1", mid(8) drops the eight characters of charset= and the
    // surrounding quotes are stripped next, leaving ISO-8859-1.
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QString p = params[i].trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            charset = p.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith(QLatin1Char('"')) && charset.endsWith(QLatin1Char('"')))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    const QString mime = params.value(0).trimmed().toLower();
    std::optional<QStringConverter::Encoding> encoding;
    // A charset Qt does not recognise yields no encoding and so falls back to Latin-1 below, just
    // like a missing charset on a non-JSON type.
    if (!charset.isEmpty())
        encoding = QStringConverter::encodingForName(charset.toLatin1().constData());
    else if (mime == QLatin1String("application/json"))
        encoding = QStringConverter::Utf8;
    if (!encoding)
        encoding = QStringConverter::Latin1;
    // For UTF-8 only the flag is set and decoded stays empty; any other encoding also gets the
    // body decoded into text.
    out.utf8 = *encoding == QStringConverter::Utf8;
    if (!out.utf8) {
        QStringDecoder decoder(*encoding);
        out.decoded = decoder(out.body);
    }
}

} // namespace

// Delegates with the store returned by SecretStore::instance().
ApiService::ApiService(QObject* parent) : ApiService(SecretStore::instance(), parent) {}

// The parser is made once and reused by every parse in this class; a simdjson element stays valid
// only until the same parser parses again, so an element from one answer must be consumed before
// the next parse.
ApiService::ApiService(SecretStore& secrets, QObject* parent)
    : QObject(parent), _secrets(&secrets), _parser(std::make_unique<simdjson::dom::parser>()) {}

ApiService::~ApiService() {
    // The manager deletes its replies without finishing them: a coroutine awaiting one would
    // never resume, and its frame (and whatever waits on it) would never be freed. Aborting
    // finishes each reply at once; its request throws, and every awaiting task ends now,
    // while the service is still whole.
    QList<QPointer<QNetworkReply>> inFlight;
    // The replies are gathered as QPointers first because aborting them and delivering their
    // events can delete a reply (the request owns it), which then reads as null instead of
    // dangling.
    for (QNetworkReply* reply : _network.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        inFlight.append(reply);
    for (const QPointer<QNetworkReply>& reply : std::as_const(inFlight))
        if (reply && reply->isRunning())
            reply->abort();
    // The awaiting coroutine resumes through a call queued on its reply, which the manager
    // would delete with the reply: deliver those calls now. Each request ends here and
    // deletes its reply.
    for (const QPointer<QNetworkReply>& reply : std::as_const(inFlight))
        if (reply)
            QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
}

QCoro::Task<ApiService*> ApiService::init(const EnvFile& env) {
    // TOURNEL_API_URL from the environment file wins; without it the default base URL is used.
    co_return co_await init(env.value(QStringLiteral("TOURNEL_API_URL"), defaultBaseUrl()));
}

QCoro::Task<ApiService*> ApiService::init(QString baseUrl) {
    _baseUrl = std::move(baseUrl);
    auto stored = co_await _secrets->read(kApiKeyEntry);
    // A key already set, for instance by setApiKey while the read was awaited, is not overwritten
    // by the stored one, and no signal is sent when nothing is stored.
    if (stored && !_apiKey) {
        _apiKey = stored;
        emit apiKeyChanged();
    }
    co_return this;
}

QCoro::Task<> ApiService::setApiKey(QString key) {
    // The key is used in memory and announced before the store is written, so requests pick it up
    // at once; if the write throws, the in-memory key stays set.
    _apiKey = key;
    emit apiKeyChanged();
    co_await _secrets->write(kApiKeyEntry, key);
}

QCoro::Task<> ApiService::clearApiKey() {
    // As in setApiKey, memory and listeners change before the stored entry is removed.
    _apiKey.reset();
    emit apiKeyChanged();
    co_await _secrets->remove(kApiKeyEntry);
}

QString ApiService::encode(const QString& value) {
    // Percent-encodes every character outside the unreserved set, '/' included, so an id cannot
    // add path segments or a query: "a/b c" becomes "a%2Fb%20c".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QList<QPair<QByteArray, QByteArray>> ApiService::_headers() const {
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    // Content-Type is sent on every request, GET included; Authorization only once a key is known.
    if (_apiKey)
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + _apiKey->toUtf8()));
    return headers;
}

QCoro::Task<ApiService::Reply> ApiService::_send(QByteArray verb, QString pathAndQuery,
                                                 std::optional<QByteArray> body) {
    // The path must already be encoded (see encode): the string is taken as an encoded URL, so the
    // %XX sequences pass through unchanged.
    QNetworkRequest request(QUrl::fromEncoded((_baseUrl + pathAndQuery).toUtf8(), QUrl::StrictMode));
    for (const auto& [name, value] : _headers())
        request.setRawHeader(name, value);

    QNetworkReply* raw = nullptr;
    if (verb == "GET")
        raw = _network.get(request);
    else  // DELETE too goes out with "Content-Length: 0", which some servers wait for
        raw = _network.sendCustomRequest(request, verb, body.value_or(QByteArray()));
    // Owning the reply here deletes it when the coroutine ends, whether it returns or throws.
    std::unique_ptr<QNetworkReply> reply(raw);
    co_await qCoro(reply.get()).waitForFinished();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A connection that closed in the middle of the answer is a transport failure too, even
    // though a status line arrived: the rest of the answer never came (and a write that read
    // only the status would pass for a success).
    const QNetworkReply::NetworkError error = reply->error();
    // Only the connection errors and a broken protocol: Qt also sets errors for HTTP statuses
    // (400 is a "protocol" error, 407 a proxy one), and those answers are the server's.
    const bool cutOff = (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
                        error == QNetworkReply::ProtocolFailure;
    // No status means no HTTP answer at all. The error codes above NoError up to
    // UnknownNetworkError are Qt's connection-level ones; a 404, for example, carries
    // ContentNotFoundError, which lies outside that range, so it comes back as a Reply with status
    // 404 for the caller to judge.
    if (!status.isValid() || cutOff)
        throw NetworkError(transportFailureText(*reply));
    Reply out;
    out.status = status.toInt();
    out.body = reply->readAll();
    decodeBody(*reply, out);
    co_return out;
}

simdjson::dom::element ApiService::_handleResponse(const Reply& reply) {
    // Any status outside 200-299 throws; the message is the body text unless the body is a JSON
    // object. There {"error": "Not found"} gives "Not found", a missing or null error gives
    // "Unknown error", and an error of another JSON type keeps the body text.
    if (reply.status < 200 || reply.status > 299) {
        QString message = reply.text();
        simdjson::dom::element root;
        const QByteArray bytes = reply.jsonBytes();
        // get returns an error code, so a false result means the body parsed; an unparsable body
        // keeps the text message.
        if (!_parser->parse(bytes.constData(), size_t(bytes.size())).get(root) && root.is_object()) {
            simdjson::dom::element error;
            if (root.at_key("error").get(error) || error.is_null())
                message = QStringLiteral("Unknown error");
            else if (error.is_string())
                message = json::toQString(std::string_view(error));
        }
        throw ApiException(reply.status, message);
    }
    // An empty success body, checked in whichever form the answer is kept, is read as the empty
    // object {}.
    if (reply.utf8 ? reply.body.isEmpty() : reply.decoded.isEmpty())
        return json::parse(*_parser, QByteArrayLiteral("{}"));
    return json::parse(*_parser, reply.jsonBytes());
}

template <class T>
QList<T> ApiService::_readList(const Reply& reply) {
    const simdjson::dom::element root = _handleResponse(reply);
    return json::readList<T>(root, json::Path{});
}

template <class T>
T ApiService::_readObject(const Reply& reply) {
    // Parses without checking the status, so callers must check it first, as _create does with
    // 201.
    const simdjson::dom::element root = json::parse(*_parser, reply.jsonBytes());
    return T::fromJson(json::Object::from(root, json::Path{}));
}

template <class T>
QCoro::Task<QList<T>> ApiService::_getList(QString path) {
    const Reply reply = co_await _send("GET", path);
    co_return _readList<T>(reply);
}

template <class T>
QCoro::Task<T> ApiService::_create(QString path, QByteArray body) {
    const Reply reply = co_await _send("POST", path, body);
    // Only 201 counts as created; any other status, 200 included, throws with the body text.
    if (reply.status != 201)
        throw ApiException(reply.status, reply.text());
    co_return _readObject<T>(reply);
}

QCoro::Task<> ApiService::_write(QByteArray verb, QString path, std::optional<QByteArray> body,
                                 int success, int alsoSuccess) {
    const Reply reply = co_await _send(verb, path, body);
    // An alsoSuccess of 0 or below disables the second accepted status; the link calls pass 201 so
    // that both 200 and 201 succeed.
    if (reply.status == success || (alsoSuccess > 0 && reply.status == alsoSuccess))
        co_return;
    throw ApiException(reply.status, reply.text());
}

// --- generic operations on the plain resources ---

namespace {
template <class Body>
QByteArray bodyOf(const Body& body) {
    return json::dump(body.toJson());
}
template <class Record>
QString resourcePath() {
    return QString::fromLatin1(ApiResource<Record>::path);
}
} // namespace

// The generic operations return the inner task directly instead of awaiting it, so they are not
// coroutines themselves; the path is the record's ApiResource path, and update and remove append
// the encoded id.
template <class Record>
QCoro::Task<QList<Record>> ApiService::list() {
    return _getList<Record>(resourcePath<Record>());
}

template <class Record>
QCoro::Task<Record> ApiService::create(typename ApiResource<Record>::Create body) {
    return _create<Record>(resourcePath<Record>(), bodyOf(body));
}

template <class Record>
QCoro::Task<> ApiService::update(QString id, typename ApiResource<Record>::Update body) {
    return _write("PUT", resourcePath<Record>() + QLatin1Char('/') + encode(id), bodyOf(body), 200);
}

template <class Record>
QCoro::Task<> ApiService::remove(QString id) {
    return _write("DELETE", resourcePath<Record>() + QLatin1Char('/') + encode(id), std::nullopt, 200);
}

// --- reading ---

QCoro::Task<QList<Client>> ApiService::getClients() { return list<Client>(); }
// Each getter of a plain resource goes through list<Record>, which requires a 2xx status and reads
// the answer as a list of records.
QCoro::Task<QList<Machine>> ApiService::getMachines() { return list<Machine>(); }
QCoro::Task<QList<MachineType>> ApiService::getMachineTypes() { return list<MachineType>(); }
QCoro::Task<QList<Item>> ApiService::getItems() { return list<Item>(); }
QCoro::Task<QList<Category>> ApiService::getCategories() { return list<Category>(); }
QCoro::Task<QList<Zone>> ApiService::getZones() { return list<Zone>(); }
QCoro::Task<QList<VisitDefinition>> ApiService::getVisitDefinitions() { return list<VisitDefinition>(); }
QCoro::Task<QList<Operator>> ApiService::getOperators() { return list<Operator>(); }
QCoro::Task<QList<RouteModel>> ApiService::getRoutes() { return list<RouteModel>(); }
QCoro::Task<QList<RouteModel>> ApiService::getRoutesByWeek(int year, int week) {
    return _getList<RouteModel>(QStringLiteral("/admin/routes/by-week/%1/%2").arg(year).arg(week));
}
QCoro::Task<QList<SyncStatusEntry>> ApiService::getSyncStatus() {
    return _getList<SyncStatusEntry>(QStringLiteral("/admin/sync-status"));
}
QCoro::Task<QList<BinItem>> ApiService::getBinItems(QString type) {
    // The type is encoded, so it cannot add further query parameters.
    return _getList<BinItem>(QStringLiteral("/admin/bin?type=") + encode(type));
}

QCoro::Task<DailySummaryResponse> ApiService::getDailySummary(int year, int week) {
    const Reply reply = co_await _send(
        "GET", QStringLiteral("/admin/refills/daily-summary?year=%1&week=%2").arg(year).arg(week));
    const auto root = _handleResponse(reply);
    co_return DailySummaryResponse::fromJson(json::Object::from(root, json::Path{}));
}

QCoro::Task<DailySummaryBatchResponse> ApiService::getDailySummaryBatch(int fromYear, int fromWeek) {
    QStringList query;
    // A year or week of 0 or below leaves its parameter out: fromYear 0 and fromWeek 10 request
    // /admin/refills/daily-summary/batch?from_week=10, and with both left out no query is sent at
    // all.
    if (fromYear > 0)
        query << QStringLiteral("from_year=%1").arg(fromYear);
    if (fromWeek > 0)
        query << QStringLiteral("from_week=%1").arg(fromWeek);
    QString path = QStringLiteral("/admin/refills/daily-summary/batch");
    if (!query.isEmpty())
        path += QLatin1Char('?') + query.join(QLatin1Char('&'));
    const Reply reply = co_await _send("GET", path);
    const auto root = _handleResponse(reply);
    co_return DailySummaryBatchResponse::fromJson(json::Object::from(root, json::Path{}));
}

// --- creating ---

QCoro::Task<Client> ApiService::createClient(ClientCreate body) { return create<Client>(std::move(body)); }
QCoro::Task<ClientLocation> ApiService::createClientLocation(QString clientId, ClientLocationCreate body) {
    // Nested under the client: clientId is encoded into the path, and only a 201 answer is
    // accepted.
    return _create<ClientLocation>(QStringLiteral("/admin/clients/%1/locations").arg(encode(clientId)),
                                   bodyOf(body));
}
QCoro::Task<Machine> ApiService::createMachine(MachineCreate body) { return create<Machine>(std::move(body)); }
QCoro::Task<MachineType> ApiService::createMachineType(MachineTypeCreate body) {
    return create<MachineType>(std::move(body));
}
QCoro::Task<Item> ApiService::createItem(ItemCreate body) { return create<Item>(std::move(body)); }
QCoro::Task<Category> ApiService::createCategory(CategoryCreate body) { return create<Category>(std::move(body)); }
QCoro::Task<Zone> ApiService::createZone(ZoneCreate body) { return create<Zone>(std::move(body)); }
QCoro::Task<VisitDefinition> ApiService::createVisitDefinition(VisitDefinitionCreate body) {
    return create<VisitDefinition>(std::move(body));
}
QCoro::Task<RouteModel> ApiService::createRoute(RouteCreate body) { return create<RouteModel>(std::move(body)); }

// --- updating ---

QCoro::Task<> ApiService::updateClient(QString clientId, ClientUpdate body) {
    return update<Client>(std::move(clientId), std::move(body));
}
QCoro::Task<> ApiService::updateClientLocation(QString clientId, QString locationId,
                                               ClientLocationUpdate body) {
    return _write("PUT",
                  QStringLiteral("/admin/clients/%1/locations/%2").arg(encode(clientId), encode(locationId)),
                  bodyOf(body), 200);
}
QCoro::Task<> ApiService::updateMachine(QString serialNumber, MachineUpdate body) {
    return update<Machine>(std::move(serialNumber), std::move(body));
}
QCoro::Task<> ApiService::updateMachineType(QString machineTypeId, MachineTypeUpdate body) {
    return update<MachineType>(std::move(machineTypeId), std::move(body));
}
QCoro::Task<> ApiService::updateItem(QString itemId, ItemUpdate body) {
    return update<Item>(std::move(itemId), std::move(body));
}
QCoro::Task<> ApiService::updateCategory(QString categoryId, CategoryUpdate body) {
    return update<Category>(std::move(categoryId), std::move(body));
}
QCoro::Task<> ApiService::updateZone(QString zoneId, ZoneUpdate body) {
    return update<Zone>(std::move(zoneId), std::move(body));
}
QCoro::Task<> ApiService::updateVisitDefinition(QString visitId, VisitDefinitionUpdate body) {
    return update<VisitDefinition>(std::move(visitId), std::move(body));
}
QCoro::Task<> ApiService::setVanStock(QString routeId, QList<VanStockItem> items) {
    json::Ordered array = json::Ordered::array();
    // The body is a JSON array of the items' objects in list order; an empty list sends [].
    for (const VanStockItem& item : items)
        array.push_back(item.toJson());
    return _write("PUT", QStringLiteral("/admin/routes/%1/van-stock").arg(encode(routeId)),
                  json::dump(array), 200);
}

// --- deleting ---

QCoro::Task<> ApiService::deleteClient(QString clientId) { return remove<Client>(std::move(clientId)); }
QCoro::Task<> ApiService::deleteClientLocation(QString clientId, QString locationId) {
    return _write("DELETE",
                  QStringLiteral("/admin/clients/%1/locations/%2").arg(encode(clientId), encode(locationId)),
                  std::nullopt, 200);
}
QCoro::Task<> ApiService::deleteMachine(QString serialNumber) { return remove<Machine>(std::move(serialNumber)); }
QCoro::Task<> ApiService::deleteMachineType(QString machineTypeId) {
    return remove<MachineType>(std::move(machineTypeId));
}
QCoro::Task<> ApiService::deleteItem(QString itemId) { return remove<Item>(std::move(itemId)); }
QCoro::Task<> ApiService::deleteCategory(QString categoryId) { return remove<Category>(std::move(categoryId)); }
QCoro::Task<> ApiService::deleteZone(QString zoneId) { return remove<Zone>(std::move(zoneId)); }
QCoro::Task<> ApiService::deleteVisitDefinition(QString visitId) {
    return remove<VisitDefinition>(std::move(visitId));
}
QCoro::Task<> ApiService::deleteRoute(QString routeId) { return remove<RouteModel>(std::move(routeId)); }
QCoro::Task<> ApiService::removeMachineFromRoute(QString routeId, QString machineId) {
    return _write("DELETE",
                  QStringLiteral("/admin/routes/%1/machines/%2").arg(encode(routeId), encode(machineId)),
                  std::nullopt, 200);
}
QCoro::Task<> ApiService::removeItemFromMachineType(QString machineTypeId, QString itemId) {
    return _write("DELETE",
                  QStringLiteral("/admin/machine-types/%1/items/%2").arg(encode(machineTypeId), encode(itemId)),
                  std::nullopt, 200);
}
QCoro::Task<> ApiService::clearVanStock(QString routeId) {
    return _write("DELETE", QStringLiteral("/admin/routes/%1/van-stock").arg(encode(routeId)), std::nullopt,
                  200);
}

// --- linking ---

QCoro::Task<> ApiService::addClientToRoute(QString routeId, QString clientId) {
    // Linking sends an empty body and accepts either 200 or 201.
    return _write("POST",
                  QStringLiteral("/admin/routes/%1/clients/%2").arg(encode(routeId), encode(clientId)),
                  QByteArray(), 200, 201);
}
QCoro::Task<> ApiService::addMachineToRoute(QString routeId, QString machineId) {
    return _write("POST",
                  QStringLiteral("/admin/routes/%1/machines/%2").arg(encode(routeId), encode(machineId)),
                  QByteArray(), 200, 201);
}
QCoro::Task<> ApiService::addItemToMachineType(QString machineTypeId, QString itemId) {
    return _write("POST",
                  QStringLiteral("/admin/machine-types/%1/items/%2").arg(encode(machineTypeId), encode(itemId)),
                  QByteArray(), 200, 201);
}

// --- bin ---

namespace {
QByteArray binBody(const QString& entityType, const QString& entityId) {
    // The keys are ordered, so the body is written as entityType then entityId.
    json::Ordered body;
    json::put(body, "entityType", entityType);
    json::put(body, "entityId", entityId);
    return json::dump(body);
}
} // namespace

QCoro::Task<> ApiService::restoreBinItem(QString entityType, QString entityId) {
    return _write("POST", QStringLiteral("/admin/bin/restore"), binBody(entityType, entityId), 200);
}

QCoro::Task<> ApiService::purgeBinItem(QString entityType, QString entityId) {
    // Only 200 succeeds; 409 gets its own message below and any other status throws with the body
    // text.
    const Reply reply = co_await _send("POST", QStringLiteral("/admin/bin/purge"), binBody(entityType, entityId));
    if (reply.status == 200)
        co_return;
    if (reply.status == 409) {
        // Not every operator device has synced since the deletion. A body that is not JSON
        // is a format error.
        const auto root = json::parse(*_parser, reply.jsonBytes());
        QString message = QStringLiteral("Sync incomplete");
        simdjson::dom::element error;
        // A missing or null error keeps "Sync incomplete"; a string error is used as is, and any
        // other JSON value is written out as its JSON text.
        if (root.is_object() && !root.at_key("error").get(error) && !error.is_null())
            message = error.is_string() ? json::toQString(std::string_view(error))
                                        : QString::fromStdString(simdjson::to_string(error));
        throw ApiException(409, message);
    }
    throw ApiException(reply.status, reply.text());
}


// --- the generic operations for callers outside this file ---

#define TOURNEL_LISTED(Record) template QCoro::Task<QList<Record>> ApiService::list<Record>();
#define TOURNEL_WRITABLE(Record)                                                                \
    TOURNEL_LISTED(Record)                                                                      \
    template QCoro::Task<Record> ApiService::create<Record>(ApiResource<Record>::Create);       \
    template QCoro::Task<> ApiService::update<Record>(QString, ApiResource<Record>::Update);    \
    template QCoro::Task<> ApiService::remove<Record>(QString);

// Explicit instantiations let other files call the generic operations while their definitions stay
// here: the records below get list, create, update and remove, RouteModel only list, create and
// remove, and Operator only list.
TOURNEL_WRITABLE(Client)
TOURNEL_WRITABLE(Machine)
TOURNEL_WRITABLE(MachineType)
TOURNEL_WRITABLE(Item)
TOURNEL_WRITABLE(Category)
TOURNEL_WRITABLE(Zone)
TOURNEL_WRITABLE(VisitDefinition)
TOURNEL_LISTED(RouteModel)
template QCoro::Task<RouteModel> ApiService::create<RouteModel>(RouteCreate);
template QCoro::Task<> ApiService::remove<RouteModel>(QString);
TOURNEL_LISTED(Operator)

#undef TOURNEL_LISTED
#undef TOURNEL_WRITABLE

} // namespace tournel
