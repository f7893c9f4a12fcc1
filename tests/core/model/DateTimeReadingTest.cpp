// The date-times of records (a route's `created_at` / `updated_at`): every ISO-8601 form a
// server writes reads to its instant, kept to the millisecond without rounding up; anything
// else is a FormatError naming the value's path, and one bad value fails only as itself.

#include "ModelTestUtil.h"
#include "model/RouteModel.h"

#include <gtest/gtest.h>

using namespace tournel;
using namespace tournel::test;

namespace {

std::string routeList(const std::vector<std::string>& createdAt) {
    std::string text = "[";
    for (size_t i = 0; i < createdAt.size(); ++i) {
        text += std::string(i ? "," : "") + R"({"company_id":"co","route_id":"r)" + std::to_string(i) +
                R"(","year":2025,"week_number":1,"created_at":")" + createdAt[i] + R"("})";
    }
    return text + "]";
}

qint64 utcMs(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
}

struct Form {
    const char* text;
    qint64 instant;     // ms since the epoch
    int offsetSeconds;  // kept for writing back
};

const Form kForms[] = {
    {"2025-03-04T05:06:07Z", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-03-04T05:06:07.1Z", utcMs(2025, 3, 4, 5, 6, 7, 100), 0},
    {"2025-03-04T05:06:07.12Z", utcMs(2025, 3, 4, 5, 6, 7, 120), 0},
    {"2025-03-04T05:06:07.123Z", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},
    {"2025-03-04T05:06:07.1234Z", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},
    {"2025-03-04T05:06:07.123456Z", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},
    {"2025-03-04T05:06:07.123456789Z", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},
    {"2025-03-04T05:06:07.0005Z", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-12-31T23:59:59.9999999Z", utcMs(2025, 12, 31, 23, 59, 59, 999), 0},  // stays in its year
    {"2025-03-04T05:06:07,5Z", utcMs(2025, 3, 4, 5, 6, 7, 500), 0},
    {"2025-03-04T05:06:07+00:00", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-03-04T05:06:07.123456+00:00", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},
    {"2025-03-04T05:06:07-00:00", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-03-04T07:06:07.5+02:00", utcMs(2025, 3, 4, 5, 6, 7, 500), 7200},
    {"2025-03-04T07:36:07+0230", utcMs(2025, 3, 4, 5, 6, 7, 0), 9000},
    {"2025-03-04T00:06:07.999999-05", utcMs(2025, 3, 4, 5, 6, 7, 999), -18000},
    {"2025-03-04 05:06:07Z", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-03-04t05:06:07z", utcMs(2025, 3, 4, 5, 6, 7, 0), 0},
    {"2025-03-04T05:06:07.123456", utcMs(2025, 3, 4, 5, 6, 7, 123), 0},  // no zone: UTC
};

TEST(DateTimeReading, EveryFormReadsToItsInstantInOneList) {
    std::vector<std::string> texts;
    for (const Form& f : kForms)
        texts.push_back(f.text);
    const QList<RouteModel> routes = readMany<RouteModel>(routeList(texts));
    ASSERT_EQ(routes.size(), qsizetype(std::size(kForms)));
    for (qsizetype i = 0; i < routes.size(); ++i) {
        const Form& f = kForms[i];
        ASSERT_TRUE(routes[i].createdAt) << f.text;
        EXPECT_EQ(routes[i].createdAt->toMSecsSinceEpoch(), f.instant) << f.text;
        EXPECT_EQ(routes[i].createdAt->offsetFromUtc(), f.offsetSeconds) << f.text;
    }
}

TEST(DateTimeReading, GarbageIsAFormatErrorNamingItsPath) {
    const char* garbage[] = {
        "yesterday",
        "",
        "2025-03-04",                        // no time
        "2025-03-04T05:06Z",                 // no seconds
        "2025-03-04T05:06:07.Z",             // a point without digits
        "2025-03-04T05:06:07.1234567891Z",   // ten fractional digits
        "2025-03-04T05:06:07.12a4Z",
        "2025-02-30T05:06:07Z",              // no such day
        "2025-03-04T25:06:07Z",
        "2025-03-04T05:60:07Z",
        "2025-03-04T05:06:60Z",
        "2025-03-04T05:06:07+24:00",
        "2025-03-04T05:06:07+02:3",
        "2025-03-04T05:06:07 +02:00",
        "2025-03-04T05:06:07ZZ",
        "20250304T050607Z",
        "2025-3-4T05:06:07Z",
        "+2025-03-04T05:06:07Z",
    };
    for (const char* text : garbage) {
        const std::string list = routeList({"2025-03-04T05:06:07Z", "2025-03-04T05:06:07.123456Z", text});
        EXPECT_EQ(errorPath([&] { readMany<RouteModel>(list); }), "[2].created_at") << '"' << text << '"';
    }
    EXPECT_EQ(errorPath([] { readMany<RouteModel>(R"([{"company_id":"co","route_id":"r","year":2025,"week_number":1,"updated_at":5}])"); }),
              "[0].updated_at");
}

TEST(DateTimeReading, WrittenBackWithItsOffsetAndMilliseconds) {
    EXPECT_EQ(roundTrip<RouteModel>(
                  R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-03-04T07:06:07.123456+02:00","updated_at":"2025-03-04T05:06:07.5Z"})"),
              R"({"company_id":"co","route_id":"r","year":2025,"week_number":1,"created_at":"2025-03-04T07:06:07.123+02:00","updated_at":"2025-03-04T05:06:07.500Z","client_ids":[],"machine_ids":[],"van_stock":[]})");
}

} // namespace
