#include "SeedRefills.h"

namespace tournel::devserver {

namespace {

const char* kArchiveSchema = R"SQL(
CREATE TABLE IF NOT EXISTS refill_archive (
  year INTEGER NOT NULL, week_number INTEGER NOT NULL, operator_position INTEGER NOT NULL,
  employee_id TEXT NOT NULL, client_id TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY (year, week_number, employee_id, client_id));
)SQL";

constexpr int kMaxOperators = 4;
constexpr int kMaxClients = 3;

std::uint64_t weekHash(int year, int week, std::uint64_t salt) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (std::uint64_t(year) * 1000003u + std::uint64_t(week)) ^ (salt << 17);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    return h;
}

bool archiveExists(Database& db) {
    return db.exists("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'refill_archive'");
}

} // namespace

void seedRefillHistory(Database& db, const SeedPlan& plan, QDate today) {
    db.exec(kArchiveSchema);
    std::vector<std::string> operators;
    Statement o = db.prepare("SELECT employee_id FROM operators ORDER BY rowid LIMIT ?");
    o.bind(1, kMaxOperators);
    while (o.step())
        operators.push_back(o.text(0));
    // Live clients that have machines, in seeding order.
    std::vector<std::string> clients;
    Statement c = db.prepare(
        "SELECT client_id FROM clients WHERE deleted_at IS NULL AND client_id IN"
        " (SELECT client_id FROM machines WHERE client_id IS NOT NULL AND deleted_at IS NULL)"
        " ORDER BY rowid");
    while (c.step())
        clients.push_back(c.text(0));
    if (operators.empty() || clients.empty())
        return;

    const std::size_t n = operators.size();
    for (int back = plan.pastWeeks + 1; back <= plan.refillWeeks; ++back) {
        int year = 0;
        const int week = today.addDays(-7 * back).weekNumber(&year);
        for (std::size_t k = 0; k < n; ++k) {
            // The operator's share of the clients, starting at a place that changes every week.
            std::vector<std::string> share;
            for (std::size_t i = k; i < clients.size(); i += n)
                share.push_back(clients[i]);
            if (share.empty())
                continue;
            const std::uint64_t h = weekHash(year, week, k);
            const std::size_t start = h % share.size();
            int position = 0;
            for (std::size_t j = 0; j < share.size() && position < kMaxClients; ++j) {
                if (weekHash(year, week, k * 131 + j) % 10 >= 7)
                    continue;  // not served that week
                db.run("INSERT INTO refill_archive (year, week_number, operator_position, employee_id,"
                       " client_id, position) VALUES (?, ?, ?, ?, ?, ?)",
                       year, week, static_cast<int>(k), operators[k], share[(start + j) % share.size()],
                       position++);
            }
        }
    }
}

std::vector<std::pair<int, int>> archivedRefillWeeks(Database& db) {
    std::vector<std::pair<int, int>> out;
    if (!archiveExists(db))
        return out;
    Statement s = db.prepare("SELECT DISTINCT year, week_number FROM refill_archive ORDER BY year, week_number");
    while (s.step())
        out.emplace_back(static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1)));
    return out;
}

std::vector<ArchivedRoute> archivedRoutes(Database& db, int year, int week) {
    std::vector<ArchivedRoute> out;
    if (!archiveExists(db))
        return out;
    Statement s = db.prepare(
        "SELECT employee_id, client_id FROM refill_archive WHERE year = ? AND week_number = ?"
        " ORDER BY operator_position, position");
    s.bindAll(year, week);
    while (s.step()) {
        std::string employee = s.text(0);
        if (out.empty() || out.back().employeeId != employee)
            out.push_back(ArchivedRoute{std::move(employee), {}});
        out.back().clientIds.push_back(s.text(1));
    }
    return out;
}

} // namespace tournel::devserver
