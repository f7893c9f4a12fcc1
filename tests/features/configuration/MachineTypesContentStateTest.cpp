// The machine types panel against the stand-in: item counts, the tick list by category, the
// tick sequence (one call, then a reload), ticks in flight and failed, and the selection
// following reloads.

#include "MachineTypesContentState.h"
#include "PanelStateFixture.h"

using namespace tournel;
using namespace tournel::test;

namespace {

// Adds helpers that look up rows of the tick list, which holds section headers by category and one
// row per item.
class MachineTypesTest : public PanelStateTest<MachineTypesContentState> {
protected:
    /// A type "Jura" using the given items of a fresh category of three items "Sirops".
    void addSyrups(const QStringList& used) {
        run(api->createCategory({"cat-sirops", "Sirops", "🍯"}));
        // Each item id is "item-" followed by the lowercased name (for example "item-orgeat"),
        // with unit "u" and factor 1.
        for (const char* name : {"Orgeat", "Grenadine", "Menthe"})
            run(api->createItem({QStringLiteral("item-%1").arg(QString::fromLatin1(name).toLower()),
                                 QString::fromLatin1(name), QStringLiteral("cat-sirops"), "u", 1}));
        run(api->createMachineType({"mt-jura", "Jura", used}));
    }
    // Returns the tick row for an item, skipping headers, or nullptr when the item is not listed.
    const ItemTickRow* line(const QString& itemId) {
        for (const ItemTickRow& r : state->itemTicks()->rows())
            if (!r.header && r.itemId == itemId)
                return &r;
        return nullptr;
    }
    // Returns a section header's count text. "none" stands for a missing section, so a failed
    // comparison shows that the section was absent.
    QString header(const QString& categoryName) {
        for (const ItemTickRow& r : state->itemTicks()->rows())
            if (r.header && r.categoryName == categoryName)
                return r.countText;
        return QStringLiteral("none");
    }
};

// Zero takes the singular form, like one: "0 item".
TEST_F(MachineTypesTest, ItemCountTexts) {
    for (auto [count, text] : {std::pair{0, "0 item"}, std::pair{1, "1 item"}, std::pair{2, "2 items"},
                               std::pair{8, "8 items"}})
        EXPECT_EQ(MachineTypesContentState::itemCountText(count), QLatin1String(text));
    run(state->loadData());
    const QList<MachineType> all = run(api->getMachineTypes());
    // Only live machine types are counted and listed.
    EXPECT_EQ(state->count(), liveRecords(all).size());  // "Wittenborg 9100" is deleted
    // Expects row 0 to show the first type the API returns, with its text built from that type's
    // item count.
    EXPECT_EQ(cell(state->machineTypes(), 0, "itemCountText").toString(),
              MachineTypesContentState::itemCountText(int(all.first().itemIds.size())));
}

TEST_F(MachineTypesTest, TickListBySectionWithDeletedItemsAndCategories) {
    addSyrups({});
    run(state->loadData());
    // With no type selected, the tick list is empty.
    EXPECT_EQ(state->itemTicks()->rowCount(), 0);  // nothing selected
    state->toggleSelection(QStringLiteral("mt-jura"));
    // A header reads "(ticked/total)" for its section.
    EXPECT_EQ(header(QStringLiteral("Sirops")), "(0/3)");

    // The demo's fifth type uses the deleted "Soupe déshydratée"; "Barres céréales" belongs to the
    // deleted "Snacking": both are listed.
    const MachineType brio = run(api->getMachineTypes())[4];
    state->toggleSelection(brio.machineTypeId);
    ASSERT_TRUE(line(QStringLiteral("item-soupedeshydratee")));
    EXPECT_TRUE(line(QStringLiteral("item-soupedeshydratee"))->ticked);
    ASSERT_TRUE(line(QStringLiteral("item-barrescereales")));
    EXPECT_FALSE(line(QStringLiteral("item-barrescereales"))->ticked);
    // A deleted category keeps a section for its items, with its own count.
    EXPECT_EQ(header(QStringLiteral("Snacking")), "(0/1)");

    // Sections by category name, items by name within them.
    QStringList sections;
    for (const ItemTickRow& r : state->itemTicks()->rows())
        if (r.header)
            sections << r.categoryName;
    QStringList sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sections, sorted);
}

// A tick sends one write, then reloads types, items and categories in that order. The ticked state
// shown afterwards comes from that reload.
TEST_F(MachineTypesTest, TickSendsOneCallThenReloads) {
    addSyrups({QStringLiteral("item-menthe")});
    run(state->loadData());
    state->toggleSelection(QStringLiteral("mt-jura"));
    EXPECT_EQ(header(QStringLiteral("Sirops")), "(1/3)");

    server->requests().clear();
    EXPECT_TRUE(run(state->tickItem(QStringLiteral("item-orgeat"), true)));
    EXPECT_EQ(requests(), (QStringList{"POST /machine-types/mt-jura/items/item-orgeat", "GET /machine-types",
                                       "GET /items", "GET /categories"}));
    EXPECT_TRUE(line(QStringLiteral("item-orgeat"))->ticked);
    EXPECT_FALSE(line(QStringLiteral("item-orgeat"))->pending);
    EXPECT_EQ(header(QStringLiteral("Sirops")), "(2/3)");
    EXPECT_EQ(state->selectedId(), "mt-jura");
    // A successful tick shows no notice.
    EXPECT_TRUE(notices.isEmpty());

    server->requests().clear();
    EXPECT_TRUE(run(state->tickItem(QStringLiteral("item-menthe"), false)));
    // Unticking sends a DELETE on the same path.
    EXPECT_EQ(requests().first(), "DELETE /machine-types/mt-jura/items/item-menthe");
    EXPECT_FALSE(line(QStringLiteral("item-menthe"))->ticked);
    EXPECT_EQ(header(QStringLiteral("Sirops")), "(1/3)");
}

TEST_F(MachineTypesTest, TickInFlightIsPendingAndAFailedOneShowsTheLoadedState) {
    addSyrups({});
    run(state->loadData());
    state->toggleSelection(QStringLiteral("mt-jura"));
    // Only the first POST for this item is delayed 300 ms and answered with a 500.
    addFault({{"path", "/api/admin/machine-types/mt-jura/items/item-orgeat"}, {"method", "POST"},
              {"delay_ms", 300}, {"status", 500}, {"body", R"({"error": "Database locked"})"}, {"times", 1}});
    // Not awaited, so the tick is still in flight for the checks below.
    auto tick = state->tickItem(QStringLiteral("item-orgeat"), true);
    // While it is on its way: shown as asked, pending (the view disables it), and not sent twice.
    ASSERT_TRUE(line(QStringLiteral("item-orgeat")));
    EXPECT_TRUE(line(QStringLiteral("item-orgeat"))->pending);
    EXPECT_TRUE(line(QStringLiteral("item-orgeat"))->ticked);
    EXPECT_EQ(state->pendingItems(), QList<QString>{"item-orgeat"});
    // A second tick of an item that is still pending returns false at once and sends nothing.
    EXPECT_FALSE(run(state->tickItem(QStringLiteral("item-orgeat"), false)));
    // Another item may go at the same time.
    auto other = state->tickItem(QStringLiteral("item-menthe"), true);

    ASSERT_TRUE(spinUntil([&] { return tick.isReady() && other.isReady(); }));
    // Only the failure shows a notice; its text carries the status and the server's body.
    EXPECT_EQ(notices, QStringList{R"(Error: ApiException: 500 - {"error": "Database locked"})"});
    EXPECT_TRUE(state->pendingItems().isEmpty());
    // After the failure the row shows the state from the last load again, so it is unticked.
    EXPECT_FALSE(line(QStringLiteral("item-orgeat"))->ticked);  // the loaded state again
    EXPECT_FALSE(line(QStringLiteral("item-orgeat"))->pending);
    EXPECT_TRUE(line(QStringLiteral("item-menthe"))->ticked);
    // Only the other item's tick succeeded, so one of three is ticked.
    EXPECT_EQ(header(QStringLiteral("Sirops")), "(1/3)");
}

// Without a selected type, a tick returns false and sends no request.
TEST_F(MachineTypesTest, TickNeedsASelectedType) {
    run(state->loadData());
    server->requests().clear();
    EXPECT_FALSE(run(state->tickItem(QStringLiteral("item-thenoir"), true)));
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(MachineTypesTest, CreateRenameAndDeleteTheSelectedType) {
    run(state->loadData());
    state->enterAddMode();
    state->form()->setName(QStringLiteral("  Jura GIGA X8 "));
    server->requests().clear();
    act([&] { return state->save(); });
    // The name is trimmed. The id is "mt-" followed by the name lowercased with its spaces
    // removed, and a new type starts with an empty item list.
    EXPECT_EQ(firstBody(), (devserver::Json{{"machine_type_id", "mt-juragigax8"}, {"name", "Jura GIGA X8"},
                                            {"item_ids", devserver::Json::array()}}));
    EXPECT_EQ(notices.last(), "Machine type created");
    // After a create, add mode ends and the form is cleared.
    EXPECT_FALSE(state->addMode());
    EXPECT_TRUE(state->form()->name().isEmpty());

    // Renaming keeps the pane open on the type.
    state->toggleSelection(QStringLiteral("mt-juragigax8"));
    state->form()->setName(QStringLiteral("Jura GIGA X3"));
    act([&] { return state->save(); });
    EXPECT_EQ(notices.last(), "Machine type updated");
    EXPECT_EQ(state->selectedId(), "mt-juragigax8");
    EXPECT_EQ(state->form()->name(), "Jura GIGA X3");
    EXPECT_TRUE(state->rightPaneVisible());
    // The renamed type is expected in the last row.
    EXPECT_EQ(cell(state->machineTypes(), state->count() - 1, "name").toString(), "Jura GIGA X3");

    // A blank name is refused.
    state->form()->setName(QStringLiteral("   "));
    // A blank name is refused by the panel with its own notice, not the shared "All fields are
    // required".
    EXPECT_FALSE(run(state->save()));
    EXPECT_EQ(notices.last(), "Name is required");

    // Deleting the selected type closes the pane once the reload has it gone.
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("mt-juragigax8")),
              "Are you sure you want to delete the type \"Jura GIGA X3\"?");
    // Unlike the items and categories panels, deleting the selected type clears the selection,
    // closes the pane and empties the tick list.
    act([&] { return state->deleteRecord(QStringLiteral("mt-juragigax8")); });
    EXPECT_EQ(notices.last(), "Machine type deleted");
    EXPECT_TRUE(state->selectedId().isEmpty());
    EXPECT_FALSE(state->rightPaneVisible());
    EXPECT_EQ(state->itemTicks()->rowCount(), 0);
}

TEST_F(MachineTypesTest, PanelClosedDuringATickDropsTheAnswer) {
    addSyrups({});
    run(state->loadData());
    state->toggleSelection(QStringLiteral("mt-jura"));
    addFault({{"path", "/api/admin/machine-types/mt-jura/items/item-orgeat"}, {"method", "POST"},
              {"delay_ms", 300}, {"status", 500}, {"times", 1}});
    auto tick = state->tickItem(QStringLiteral("item-orgeat"), true);
    // Destroys the panel while the delayed POST is pending. The 500 that arrives afterwards must
    // produce no notice.
    state.reset();
    ASSERT_TRUE(spinUntil([&] { return tick.isReady(); }));
    EXPECT_TRUE(notices.isEmpty());
}

} // namespace
