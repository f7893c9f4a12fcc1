#pragma once

// The stand-in's business data: an SQLite database (a file or ":memory:") holding the admin
// API's records, soft deletion, routes by week, van stock, operator devices and the API keys
// handed out by pairing. Every method answers with the JSON the admin API sends, or throws
// HttpError. Callers serialise access (one request at a time).

#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tournel::devserver {

using Json = nlohmann::ordered_json;

/// An answer other than success: the status and the text of `{"error": …}`.
struct HttpError {
    int status;
    std::string message;
};

/// The reference lists that share one shape: an identifier, plain fields, `deleted_at`.
enum class Entity { Zone, VisitDefinition, Category, Item, MachineType };

class Store {
public:
    explicit Store(const std::string& path);

    Database& db() { return _db; }
    /// True when the database holds no client, zone nor operator (a fresh file).
    bool isEmpty();
    /// ISO-8601 UTC time with milliseconds, e.g. 2026-12-16T09:30:00.000Z.
    static std::string nowIso();
    static std::string companyId() { return "lagon-distribution"; }

    // Reference lists (zones, visit definitions, categories, items, machine types).
    Json list(Entity e);
    Json create(Entity e, const Json& body);
    Json update(Entity e, const std::string& id, const Json& body);
    void remove(Entity e, const std::string& id);
    Json linkItemToMachineType(const std::string& machineTypeId, const std::string& itemId);
    Json unlinkItemFromMachineType(const std::string& machineTypeId, const std::string& itemId);

    // Clients and their locations.
    Json listClients();
    Json createClient(const Json& body);
    Json updateClient(const std::string& id, const Json& body);
    void deleteClient(const std::string& id);
    Json createLocation(const std::string& clientId, const Json& body);
    Json updateLocation(const std::string& clientId, const std::string& locationId, const Json& body);
    void deleteLocation(const std::string& clientId, const std::string& locationId);

    // Machines; a serial that already exists gets a ":2", ":3"… suffix.
    Json listMachines();
    Json createMachine(const Json& body);
    Json updateMachine(const std::string& serial, const Json& body);
    void deleteMachine(const std::string& serial);
    std::string uniqueSerial(const std::string& wanted, const std::string& except = {});

    // Operators and their devices.
    Json listOperators();
    Json syncStatus();
    /// Marks one operator's device (or all when empty) as synchronised now; false when unknown.
    bool markSynced(const std::string& employeeId);

    // Routes by week, links and van stock.
    Json listRoutes(std::optional<std::pair<int, int>> week = std::nullopt);
    Json createRoute(const Json& body);
    void deleteRoute(const std::string& id);
    Json addClientToRoute(const std::string& routeId, const std::string& clientId);
    Json addMachineToRoute(const std::string& routeId, const std::string& machineId);
    Json removeMachineFromRoute(const std::string& routeId, const std::string& machineId);
    Json setVanStock(const std::string& routeId, const Json& body);
    Json clearVanStock(const std::string& routeId);
    /// Weeks that have at least one route, oldest first.
    std::vector<std::pair<int, int>> routeWeeks();

    // Bin.
    Json binItems(const std::string& type);
    void restore(const Json& body);
    void purge(const Json& body);

    // API keys (kept as SHA-256 digests, never in the clear).
    void addApiKey(const std::string& key, const std::string& employeeName);
    bool isApiKeyValid(const std::string& key);

private:
    void createSchema();
    void requireRoute(const std::string& routeId);
    Json routeJson(const std::string& routeId);
    std::string touchRoute(const std::string& routeId);

    Database _db;
};

/// Reads a request body as a JSON object; throws HttpError 400 when it is not one.
Json parseBody(const std::string& text);

/// Compact slug used for generated identifiers (lower case, accents folded, a–z and 0–9 only).
std::string compactSlug(const std::string& name);
/// Hyphenated slug used for location identifiers.
std::string hyphenSlug(const std::string& text);

} // namespace tournel::devserver
