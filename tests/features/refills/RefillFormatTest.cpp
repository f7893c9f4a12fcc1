// Display rules of the refills history: quantities, ratio colours, dates, visit times and the
// grouping of items by category.

#include "RefillFormat.h"

#include <gtest/gtest.h>

using namespace tournel;

namespace {

TEST(RefillFormat, Quantities) {
    const struct {
        double q;
        const char* unit;
        const char* text;
    } cases[] = {{250, "g", "250 g"},     {1000, "g", "1 kg"},   {1500, "g", "1.5 kg"}, {999.5, "g", "999.5 g"},
                 {2, "L", "2 L"},         {1000, "G", "1 kg"},   {999, "g", "999 g"},   {1234, "g", "1.2 kg"},
                 {12.0, "kg", "12 kg"},   {3, "", "3 "},         {0, "u", "0 u"},       {12.26, "u", "12.3 u"}};
    for (const auto& c : cases)
        EXPECT_EQ(RefillFormat::quantity(c.q, QString::fromUtf8(c.unit)), QString::fromUtf8(c.text)) << c.q << c.unit;
    const QString quarter = RefillFormat::quantity(0.25, "kg");  // one decimal place only
    EXPECT_TRUE(quarter == "0.2 kg" || quarter == "0.3 kg") << quarter.toStdString();
}

TEST(RefillFormat, RatioColours) {
    const struct {
        int done, planned;
        const char* colour;
    } cases[] = {{0, 0, "#EEEEEE"}, {3, 0, "#EEEEEE"}, {1, 2, "#FFE0B2"}, {2, 2, "#C8E6C9"},
                 {3, 2, "#C8E6C9"}, {0, 2, "#FFCDD2"}, {4, 9, "#FFCDD2"}, {5, 9, "#FFE0B2"}};
    for (const auto& c : cases)
        EXPECT_EQ(RefillFormat::ratioColor(c.done, c.planned), c.colour) << c.done << "/" << c.planned;
}

TEST(RefillFormat, DatesAndTimes) {
    EXPECT_EQ(RefillFormat::dayTitle(0, "2025-03-07"), "Monday 07/03");
    EXPECT_EQ(RefillFormat::dayTitle(6, "2025-03-09T00:00:00Z"), "Sunday 09/03");
    EXPECT_EQ(RefillFormat::dayTitle(7, "lundi"), " lundi");  // unknown day, unparseable date
    EXPECT_EQ(RefillFormat::longDate("2025-03-07"), "07/03/2025");
    EXPECT_EQ(RefillFormat::longDate("7 mars"), "7 mars");

    qputenv("TZ", "Indian/Reunion");  // UTC+4, no daylight saving
    tzset();
    const struct {
        const char* in;
        const char* out;
    } times[] = {{"2025-03-07T05:05:00Z", "09:05"}, {"2025-03-07T09:05:00+04:00", "09:05"},
                 {"2025-03-07T09:05:00.250", "09:05"}, {"8h05", "8h05"},
                 {"vers 9 heures", "vers "},          {"", ""}};
    for (const auto& t : times)
        EXPECT_EQ(RefillFormat::visitTime(QString::fromUtf8(t.in)), QString::fromUtf8(t.out)) << t.in;
    qputenv("TZ", "UTC");
    tzset();
}

TEST(RefillFormat, ItemsGroupedByCategoryUncategorisedLast) {
    const QList<Item> items = {
        {"item-1", "Café", QString("cat-cafe"), "kg", 1, {}},
        {"item-2", "Lait", QString("cat-lait"), "g", 1, {}},
        {"item-3", "Sucre", QString("cat-missing"), "p", 1, {}},  // category not in the list
        {"item-4", "Gobelets", QString(""), "p", 1, {}},          // no category
        {"item-5", "Zeste", QString("cat-autre"), "p", 1, {}},
    };
    const QList<Category> categories = {{"cat-cafe", "Café", "☕", {}},
                                        {"cat-lait", "Lait", "🥛", QString("2025-01-01")},  // deleted, still used
                                        {"cat-autre", "autres", "📦", {}}};
    const RefillCategories index(items, categories);
    const QList<RefillItem> refilled = {{"Gobelets", 100, "p"}, {"Lait", 500, "g"}, {"Inconnu", 1, "u"},
                                        {"Café", 1, "kg"},      {"Sucre", 2, "p"},   {"Café", 2, "kg"},
                                        {"Zeste", 1, "p"}};
    const auto groups = RefillFormat::groupItems(refilled, index);
    QStringList shape;
    for (const auto& g : groups) {
        QStringList names;
        for (const auto& i : g.items)
            names << i.itemName + QString::number(i.quantity);
        shape << g.icon + "|" + g.name + "|" + names.join(",");
    }
    // Capital letters sort before small ones; a missing category sorts by its id and keeps its own group.
    EXPECT_EQ(shape, (QStringList{"☕|Café|Café1,Café2", "🥛|Lait|Lait500", "📦|autres|Zeste1",
                                  "|Uncategorized|Sucre2", "|Uncategorized|Gobelets100,Inconnu1"}));
}

} // namespace
