#include "FuzzReaders.h"

#include "model/Json.h"
#include "model/Records.h"
#include "pairing/PairingException.h"
#include "pairing/PairingResults.h"
#include "storage/EnvFile.h"
#include "storage/RefillsDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sqlite3.h>

#include <cstring>
#include <unistd.h>
#include <memory>

namespace tournel::fuzz {

namespace {

QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A list answer of the admin API, read as the API client reads it: the whole array, each
// element with the record's reader.
template <class T>
void readList(const std::uint8_t* data, std::size_t size) {
    simdjson::dom::parser parser;
    try {
        const auto root = json::parse(parser, bytes(data, size));
        (void)json::readList<T>(root, json::Path{});
    } catch (const TournelError&) {
    }
}

// One object answer (a created record, a summary).
template <class T>
void readObject(const std::uint8_t* data, std::size_t size) {
    simdjson::dom::parser parser;
    try {
        const auto root = json::parse(parser, bytes(data, size));
        (void)T::fromJson(json::Object::from(root, json::Path{}));
    } catch (const TournelError&) {
    }
}

template <class T>
void readPairing(const std::uint8_t* data, std::size_t size) {
    try {
        (void)T::fromJson(bytes(data, size));
    } catch (const PairingFormatError&) {
    } catch (const PairingException&) {
    }
}

void readEnvFile(const std::uint8_t* data, std::size_t size) {
    try {
        (void)EnvFile::parse(QString::fromUtf8(bytes(data, size)));
    } catch (const EnvFileError&) {
    }
}

// A stored refill document read back from the cache: the bytes stand in the data_json column
// of week 2025-W7 and the cache reads that week (a document it cannot decode is a miss).
void readCachedWeek(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<RefillsDatabase> db = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("tournel-fuzz-refills-%1.db")
                                                       .arg(QString::number(qint64(::getpid()))));
        QFile::remove(path);
        auto opened = std::make_unique<RefillsDatabase>(path);
        // A scratch file: no syncing to disk between inputs.
        sqlite3_exec(opened->database(), "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr,
                     nullptr, nullptr);
        return opened;
    }();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db->database(),
                       "INSERT OR REPLACE INTO weekly_summaries (year, week_number, data_json, synced_at)"
                       " VALUES (2025, 7, ?, '2025-02-17T08:00:00')",
                       -1, &insert, nullptr);
    sqlite3_bind_blob(insert, 1, data, static_cast<int>(size), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    try {
        (void)db->getWeeklySummary(2025, 7);
    } catch (const TournelError&) {
    }
}

} // namespace

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"clients", readList<Client>},
        {"client_location", readObject<ClientLocation>},
        {"machines", readList<Machine>},
        {"machine_types", readList<MachineType>},
        {"items", readList<Item>},
        {"categories", readList<Category>},
        {"visit_definitions", readList<VisitDefinition>},
        {"zones", readList<Zone>},
        {"operators", readList<Operator>},
        {"routes", readList<RouteModel>},
        {"bin_items", readList<BinItem>},
        {"sync_status", readList<SyncStatusEntry>},
        {"daily_summary", readObject<DailySummaryResponse>},
        {"daily_summary_batch", readObject<DailySummaryBatchResponse>},
        {"pairing_start", readPairing<PairingStartResult>},
        {"pairing_claim", readPairing<PairingClaimResult>},
        {"env_file", readEnvFile},
        {"cached_week", readCachedWeek},
    };
    return all;
}

const Reader* findReader(const char* name) {
    for (const Reader& r : readers())
        if (std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

} // namespace tournel::fuzz
