// Quantities typed by the user, their display forms, the totals, and the operator's quantities.

#include "VanStockRules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tournel;

namespace {

Item item(const char* unit, double factor) {
    Item i;
    i.itemId = QStringLiteral("item-x");
    i.unit = QString::fromUtf8(unit);
    i.conversionFactor = factor;
    return i;
}

TEST(VanStockRules, Totals) {
    const struct {
        double quantity;
        const char* unit;
        double factor;
        const char* total;
    } cases[] = {
        {3, "g", 500, "1.5 kg"},   {1.5, "g", 1000, "1.5 kg"}, {0.5, "g", 500, "250 g"},
        {1, "u", 0.333, "0.3 u"},  {2, "g", 1000, "2 kg"},     {1, "G", 1000, "1 kg"},
        {2.5, "kg", 1, "2.5 kg"},  {3000, "kg", 1, "3000 kg"}, {0, "g", 500, "-"},
        {3, "p", 0.1, "0.3 p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTotal(c.quantity, item(c.unit, c.factor)), QString::fromUtf8(c.total))
            << c.quantity << " " << c.unit;
}

TEST(VanStockRules, ShortestDecimal) {
    EXPECT_EQ(shortestDecimal(2), QStringLiteral("2.0"));
    EXPECT_EQ(shortestDecimal(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(shortestDecimal(500), QStringLiteral("500.0"));
    EXPECT_EQ(shortestDecimal(0.333), QStringLiteral("0.333"));
    EXPECT_EQ(shortestDecimal(1e6), QStringLiteral("1000000.0"));
}

// Read with the C locale whatever the interface language: "1,5" is not a number in French either.
TEST(VanStockRules, ParsesQuantitiesWithTheCLocale) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"2.5", true, 2.5}, {"", true, 0},     {" 3 ", true, 3}, {".5", true, 0.5},
                 {"5.", true, 5},    {"0", true, 0},    {"1,5", false, 0}, {"abc", false, 0},
                 {"12a", false, 0},  {"-1", false, 0},  {"nan", false, 0}, {"inf", false, 0}};
    for (const auto& c : cases) {
        const QuantityParse parsed = parseQuantity(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        EXPECT_EQ(parsed.error.isEmpty(), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(*parsed.value, c.value) << c.text;
    }
    QLocale::setDefault(QLocale::c());
}

TEST(VanStockRules, OperatorStockSendsWhatItHolds) {
    OperatorStock stock = OperatorStock::fromStored({{QStringLiteral("item-gone"), 2}, {QStringLiteral("item-a"), 1}});
    QList<Item> items{item("u", 1), item("u", 1)};
    items[0].itemId = QStringLiteral("item-b");
    items[1].itemId = QStringLiteral("item-a");
    EXPECT_TRUE(stock.matches({{QStringLiteral("item-a"), 1}, {QStringLiteral("item-gone"), 2}}));
    EXPECT_EQ(stock.text(QStringLiteral("item-gone")), QStringLiteral("2.0"));

    stock.setText(QStringLiteral("item-b"), QStringLiteral("4"));
    stock.setText(QStringLiteral("item-a"), QStringLiteral("0"));
    // Known items in the items' order, then the others as held; zero left out.
    EXPECT_EQ(stock.toVanStock(items),
              (QList<VanStockItem>{{QStringLiteral("item-b"), 4}, {QStringLiteral("item-gone"), 2}}));
    EXPECT_FALSE(stock.matches({{QStringLiteral("item-a"), 1}, {QStringLiteral("item-gone"), 2}}));

    stock.setText(QStringLiteral("item-b"), QStringLiteral("four"));
    EXPECT_TRUE(stock.hasErrors());
    EXPECT_TRUE(stock.toVanStock(items).isEmpty());
    EXPECT_EQ(stock.quantity(QStringLiteral("item-b")), 0);
}

} // namespace
