// The items panel against the stand-in: grouping and filtering, the required fields, the
// conversion factor read with the C locale, and the category choices of deleted or unknown
// categories.

#include "ItemsContentState.h"
#include "PanelStateFixture.h"
#include "masterdetail/DecimalText.h"

#include <QLocale>

using namespace tournel;
using namespace tournel::test;

namespace {

using ItemsTest = PanelStateTest<ItemsContentState>;

// Gives one "name count" string per header row, in the order the model lists them (a "Lait" header
// with groupCount 5 gives "Lait 5"), so a test can check group order and size at once against a
// sorted copy.
QStringList headers(ItemsContentState& s) {
    QStringList out;
    for (const ItemListRow& r : s.items()->rows())
        if (r.header)
            out << r.categoryName() + QStringLiteral(" %1").arg(r.groupCount);
    return out;
}

// Skips header rows, so a category id never matches. It returns nullptr when no item row has the
// id, which lets EXPECT_FALSE check that an item is not listed.
const ItemListRow* itemRow(ItemsContentState& s, const QString& id) {
    for (const ItemListRow& r : s.items()->rows())
        if (!r.header && r.itemId == id)
            return &r;
    return nullptr;
}

// With French as the default locale, a locale-aware reader would take "1,5" as 1.5. The cases
// expect it to be refused, so parseDecimal must ignore the default locale. Surrounding spaces, a
// sign, a bare leading or trailing point and an exponent are accepted ("1e3" gives 1000). A comma,
// a grouping space, hex, "inf", an overflowing "1e999" and trailing units all give nullopt.
TEST(DecimalText, ReadsOnlyDecimalNumbersWithAPoint) {
    QLocale::setDefault(QLocale(QLocale::French));  // whatever the language
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1.0", 1.0},   {" 2.5 ", 2.5}, {"-3", -3.0},  {"+0.25", 0.25}, {".5", 0.5},
                 {"5.", 5.0},    {"1e3", 1000},  {"0", 0.0},    {"1,5", std::nullopt},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"1 000", std::nullopt},
                 {"0x10", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}, {"2.5kg", std::nullopt}};
    // Streams the input text, so a failing case names itself in the output.
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimal(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    // EXPECT_EQ never returns early, so this restore always runs and later tests in the same
    // process read with the C locale again.
    QLocale::setDefault(QLocale::c());
}

// Whole values keep one fractional digit (500 gives "500.0", -2 gives "-2.0"). Other values get
// the shortest digits that read back to the same double (0.1 gives "0.1"), which the round trip on
// the next lines checks.
TEST(DecimalText, WritesTheShortestTextWithAFraction) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.0, "1.0"}, {500, "500.0"}, {0.25, "0.25"}, {-2, "-2.0"}, {0.1, "0.1"}, {1000.5, "1000.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatDecimal(c.value), QLatin1String(c.text));
        EXPECT_EQ(parseDecimal(formatDecimal(c.value)), c.value);
    }
}

// The count compares against every record getItems returns, while the rows list only live items.
// The count and the number of rows therefore differ.
TEST_F(ItemsTest, GroupsLiveItemsByCategoryAndCountsEveryRecord) {
    run(state->loadData());
    const QList<Item> all = run(api->getItems());

    EXPECT_EQ(state->count(), all.size());  // deleted and uncategorized items included
    // Categories by name in code-unit order, the deleted "Snacking" still a group; the items
    // without a known category last.
    QStringList groups = headers(*state);
    // Ensures takeLast is valid and that at least two named groups remain to be compared for
    // order.
    ASSERT_GE(groups.size(), 3);
    // Removing the uncategorized header first lets the named groups be checked for sort order.
    // That group is last whatever its name would sort to.
    EXPECT_EQ(groups.takeLast(), "Uncategorized 3");
    QStringList sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(groups, sorted);
    // A deleted category keeps its group as long as a live item still names it.
    EXPECT_TRUE(groups.contains("Snacking 1"));
    EXPECT_TRUE(groups.contains("Café 5"));
    // This deleted item is counted at the top of the test but has no row.
    EXPECT_FALSE(itemRow(*state, QStringLiteral("item-soupedeshydratee")));  // deleted
    const ItemListRow* grains = itemRow(*state, QStringLiteral("item-cafeengrainsbourbonpointu"));
    ASSERT_TRUE(grains);
    // The detail joins the unit and the factor written with formatDecimal, so a factor of 1 shows
    // as "1.0".
    EXPECT_EQ(grains->detail(), "kg • Conversion: 1.0");
    EXPECT_TRUE(grains->problem().isEmpty());

    // Within a group, by name.
    QStringList cafe;
    // Collects the item names of one group in the model's order, to compare against a sorted copy.
    for (const ItemListRow& r : state->items()->rows())
        if (!r.header && r.categoryId == "cat-cafe")
            cafe << r.name;
    QStringList cafeSorted = cafe;
    std::sort(cafeSorted.begin(), cafeSorted.end());
    EXPECT_EQ(cafe, cafeSorted);
}

// Every live item the header counts can be reached: an item whose category is null, empty or
// names no category record is listed in the last group, by name, and opens the form like any
// other, where a category can be chosen.
TEST_F(ItemsTest, ItemsWithoutAKnownCategoryAreListedLast) {
    // Adds an item whose category is null, so the last group holds all three kinds: null, empty,
    // and an id with no category record.
    run(api->createItem({"item-pailles", "Pailles", std::nullopt, "p", 200}));
    run(state->loadData());
    const QList<Item> all = run(api->getItems());
    // Only records without deletedAt are expected to get a row.
    const qsizetype live = std::count_if(all.begin(), all.end(), [](const Item& i) { return !i.deletedAt; });
    EXPECT_EQ(state->count(), all.size());
    qsizetype shown = 0;
    for (const ItemListRow& r : state->items()->rows())
        shown += !r.header;
    EXPECT_EQ(shown, live);

    // The last five rows are expected to be the uncategorized header and its four items. The
    // offset only lands on the header while the group holds exactly four items.
    const ItemListRow& last = state->items()->rows()[state->items()->rowCount() - 5];
    ASSERT_TRUE(last.header);
    EXPECT_TRUE(last.uncategorized);
    EXPECT_TRUE(last.categoryIcon.isEmpty());
    // The stored values differ: an id with no record, null (nullopt) and an empty QString. All
    // three land in the same group, but only the unknown id yields a problem text.
    const struct {
        const char* id;
        std::optional<QString> stored;
        const char* problem;
    } cases[] = {{"item-glacons", QStringLiteral("cat-boissonsfraiches"), "Category not found: cat-boissonsfraiches"},
                 {"item-gobeletscarton", std::nullopt, ""},
                 {"item-pailles", std::nullopt, ""},
                 {"item-touillettesbois", QString(), ""}};
    // The rows after the header, read with offsets -4 to -1, are matched to the cases in name
    // order.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].id);
        const ItemListRow& row = state->items()->rows()[state->items()->rowCount() - 4 + i];
        EXPECT_EQ(row.itemId, cases[i].id);  // by name: Glaçons, Gobelets, Pailles, Touillettes
        EXPECT_TRUE(row.uncategorized);
        EXPECT_EQ(row.problem(), cases[i].problem);
        // Comparing against the stored record tells a null category apart from an empty one, which
        // the rows themselves treat alike.
        EXPECT_EQ(findById(all, row.itemId)->categoryId, cases[i].stored);
    }

    // A filter on a category leaves them out.
    state->setCategoryFilter(QStringLiteral("cat-lait"));
    // A category filter drops the uncategorized group completely, header included.
    EXPECT_EQ(headers(*state), QStringList{"Lait 5"});
    state->setCategoryFilter({});

    // Given a category from the form.
    state->toggleSelection(QStringLiteral("item-touillettesbois"));
    EXPECT_TRUE(state->rightPaneVisible());
    EXPECT_EQ(state->form()->name(), "Touillettes bois");
    // An item stored with an empty category opens the form with an empty choice.
    EXPECT_EQ(state->form()->categoryId(), "");
    state->form()->setCategoryId(QStringLiteral("cat-consommables"));
    server->requests().clear();
    act([&] { return state->save(); });
    EXPECT_EQ(firstBody()["category_id"], "cat-consommables");
    // The group held four items with Pailles; moving one to a real category leaves 3, and the
    // moved row is no longer marked uncategorized.
    EXPECT_EQ(headers(*state).last(), "Uncategorized 3");
    const ItemListRow* moved = itemRow(*state, QStringLiteral("item-touillettesbois"));
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->uncategorized);
}

TEST_F(ItemsTest, FilterNarrowsToOneCategory) {
    run(api->createCategory({"cat-vide", "Vide", "🫙"}));
    run(state->loadData());
    // Entry 0 is the "All" choice with an empty value. Each category follows, one entry apiece.
    const QVariantList options = state->filterOptions();
    ASSERT_GE(options.size(), 2);
    EXPECT_EQ(options[0].toMap()["name"].toString(), "All");
    EXPECT_EQ(options[0].toMap()["value"].toString(), "");
    EXPECT_EQ(options.size(), run(api->getCategories()).size() + 1);  // deleted ones included

    state->setCategoryFilter(QStringLiteral("cat-lait"));
    EXPECT_EQ(headers(*state), QStringList{"Lait 5"});
    state->setCategoryFilter(QStringLiteral("cat-vide"));
    // A category with no items yields no rows at all, not even its header.
    EXPECT_EQ(state->items()->rowCount(), 0);  // "No items"
    state->setCategoryFilter({});
    EXPECT_GT(headers(*state).size(), 1);
}

// For a refused case, `sent` is not read.
struct FactorCase {
    const char* name;
    const char* factor;
    const char* refusal;  // nullptr: sent
    double sent;
};

class ItemsFactor : public ItemsTest, public ::testing::WithParamInterface<FactorCase> {};

// The French default stays set through typing and saving. "1,5" is still refused, so the factor is
// read with the C locale, not the user's.
TEST_P(ItemsFactor, IsReadWithTheCLocale) {
    const FactorCase& c = GetParam();
    QLocale::setDefault(QLocale(QLocale::French));
    run(state->loadData());
    state->enterAddMode();
    // Add mode starts the factor text at "1.0".
    EXPECT_EQ(state->form()->factorText(), "1.0");
    state->form()->setName(QStringLiteral("Sirop d'orgeat"));
    state->form()->setUnit(QStringLiteral("u"));
    state->form()->setCategoryId(QStringLiteral("cat-consommables"));
    state->form()->setFactorText(QString::fromLatin1(c.factor));
    server->requests().clear();
    const bool ok = run(state->save());
    // Waits for the reload a successful save starts before the locale is restored.
    ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    QLocale::setDefault(QLocale::c());
    if (c.refusal) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(notices.last().toStdString(), c.refusal);
        EXPECT_TRUE(requests().isEmpty());
        EXPECT_EQ(state->form()->name(), "Sirop d'orgeat");  // kept
    } else {
        EXPECT_TRUE(ok);
        // The id comes from the name: lowercased, with the space and apostrophe dropped and
        // "item-" in front, so "Sirop d'orgeat" becomes "item-siropdorgeat".
        EXPECT_EQ(firstBody(), (devserver::Json{{"item_id", "item-siropdorgeat"}, {"name", "Sirop d'orgeat"},
                                                {"category_id", "cat-consommables"}, {"unit", "u"},
                                                {"conversion_factor", c.sent}}));
        EXPECT_EQ(notices.last(), "Item created");
        EXPECT_EQ(state->form()->factorText(), "1.0");  // reset
        EXPECT_FALSE(state->rightPaneVisible());
    }
}

// The accepted cases show that surrounding spaces are trimmed and that zero and negative factors
// are sent, with no range check.
const FactorCase kFactors[] = {
    {"comma", "1,5", "Invalid conversion factor", 0},
    {"empty", "", "Invalid conversion factor", 0},
    {"word", "beaucoup", "Invalid conversion factor", 0},
    {"spaces", " 2.5 ", nullptr, 2.5},
    {"negative", "-4", nullptr, -4},
    {"zero", "0", nullptr, 0},
};
// Each case's name is used as the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Factor, ItemsFactor, ::testing::ValuesIn(kFactors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemsTest, NameCategoryAndUnitAreRequired) {
    run(state->loadData());
    const struct {
        const char* name;
        const char* category;
        const char* unit;
    } cases[] = {{"  ", "cat-cafe", "kg"}, {"Café vert", "", "kg"}, {"Café vert", "cat-cafe", " "}};
    for (const auto& c : cases) {
        state->enterAddMode();
        state->form()->setName(QString::fromLatin1(c.name));
        state->form()->setCategoryId(QString::fromLatin1(c.category));
        state->form()->setUnit(QString::fromLatin1(c.unit));
        // The invalid factor would also be refused, but the notice asserted is the one for the
        // required fields.
        state->form()->setFactorText(QStringLiteral("1,5"));  // the required fields come first
        server->requests().clear();
        EXPECT_FALSE(run(state->save()));
        EXPECT_EQ(notices.last(), "All fields are required");
        EXPECT_TRUE(requests().isEmpty());
    }
    // Closing the pane resets the factor text to its default.
    state->closePane();
    EXPECT_EQ(state->form()->factorText(), "1.0");
}

TEST_F(ItemsTest, EditingKeepsADeletedOrUnknownCategory) {
    run(state->loadData());

    state->toggleSelection(QStringLiteral("item-barrescereales"));  // of the deleted "Snacking"
    EXPECT_EQ(state->form()->categoryId(), "cat-snacking");
    EXPECT_EQ(state->form()->factorText(), "1.0");
    // The item's own deleted category comes first and is marked "deleted". The live categories
    // follow by name, so the list holds one entry more than there are live categories.
    QVariantList options = state->formCategoryOptions();
    ASSERT_GE(options.size(), 2);
    EXPECT_EQ(options[0].toMap()["value"].toString(), "cat-snacking");
    EXPECT_TRUE(options[0].toMap()["deleted"].toBool());
    EXPECT_EQ(options.size(), 1 + liveRecords(run(api->getCategories())).size());
    EXPECT_EQ(options[1].toMap()["name"].toString(), "Café");  // then the live ones by name
    server->requests().clear();
    // Saving unchanged sends the deleted category back as stored rather than clearing it.
    act([&] { return state->save(); });
    EXPECT_EQ(firstBody()["category_id"], "cat-snacking");
    EXPECT_EQ(notices.last(), "Item updated");

    state->toggleSelection(QStringLiteral("item-glacons"));
    // A stored factor of 0.25 is shown in the same C-locale form.
    EXPECT_EQ(state->form()->factorText(), "0.25");
    options = state->formCategoryOptions();
    EXPECT_EQ(options[0].toMap()["value"].toString(), "cat-boissonsfraiches");
    // A category id with no record is marked "unknown" rather than "deleted".
    EXPECT_TRUE(options[0].toMap()["unknown"].toBool());
    server->requests().clear();
    act([&] { return state->save(); });
    EXPECT_EQ(firstBody()["category_id"], "cat-boissonsfraiches");

    // A live category: no extra entry.
    state->toggleSelection(QStringLiteral("item-thenoir"));
    // A live category is already among the options, so nothing is added before them.
    EXPECT_EQ(state->formCategoryOptions().size(), liveRecords(run(api->getCategories())).size());
}

// Deleting the selected item leaves the selection and the form filled, while the item's row
// disappears after the reload.
TEST_F(ItemsTest, DeletingLeavesSelectionAndForm) {
    run(state->loadData());
    state->toggleSelection(QStringLiteral("item-thevert"));
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("item-thevert")),
              "Are you sure you want to delete the item \"Thé vert\"?");
    act([&] { return state->deleteRecord(QStringLiteral("item-thevert")); });
    EXPECT_EQ(notices.last(), "Item deleted");
    EXPECT_EQ(state->selectedId(), "item-thevert");
    EXPECT_EQ(state->form()->name(), "Thé vert");
    EXPECT_FALSE(itemRow(*state, QStringLiteral("item-thevert")));
}

} // namespace
