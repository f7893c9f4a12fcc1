// The categories panel against the stand-in: order by name, the two required fields, an icon
// field that takes any text, and the form left open after deleting the category being edited.

#include "CategoriesContentState.h"
#include "PanelStateFixture.h"

using namespace tournel;
using namespace tournel::test;

namespace {

using CategoriesTest = PanelStateTest<CategoriesContentState>;

TEST_F(CategoriesTest, ListsLiveCategoriesByNameCaseSensitive) {
    run(api->createCategory({"cat-apple", "apple", "🍎"}));
    run(api->createCategory({"cat-zebra", "Zebra", "🦓"}));
    run(state->loadData());
    const QVariantList names = column(state->categories(), "name");
    QStringList ordered;
    for (const QVariant& n : names)
        ordered << n.toString();
    QStringList sorted = ordered;
    std::sort(sorted.begin(), sorted.end());  // code-unit order
    EXPECT_EQ(ordered, sorted);
    EXPECT_LT(ordered.indexOf("Zebra"), ordered.indexOf("apple"));
    EXPECT_FALSE(ordered.contains("Snacking"));  // deleted
    EXPECT_EQ(state->count(), ordered.size());
}

TEST_F(CategoriesTest, BothFieldsAreRequired) {
    run(state->loadData());
    for (auto [name, icon] : {std::pair{"", "☕"}, std::pair{"Sodas", "  "}, std::pair{"   ", " "}}) {
        state->enterAddMode();
        state->form()->setName(QString::fromUtf8(name));
        state->form()->setIcon(QString::fromUtf8(icon));
        server->requests().clear();
        EXPECT_FALSE(run(state->save()));
        EXPECT_EQ(notices.last(), "All fields are required");
        EXPECT_TRUE(requests().isEmpty());
    }
}

TEST_F(CategoriesTest, IconTakesAnyTextAsTyped) {
    run(state->loadData());
    // An emoji with its presentation selector, several emoji, and plain text are all sent as is.
    for (const char* icon : {"❤️", "🍩🍪", "x"}) {
        state->enterAddMode();
        state->form()->setName(QStringLiteral(" Pâtisseries %1 ").arg(QString::fromUtf8(icon).size()));
        state->form()->setIcon(QStringLiteral(" %1 ").arg(QString::fromUtf8(icon)));
        server->requests().clear();
        act([&] { return state->save(); });
        const QString id = QStringLiteral("cat-patisseries%1").arg(QString::fromUtf8(icon).size());
        EXPECT_EQ(firstBody(),
                  (devserver::Json{{"category_id", id.toStdString()},
                                   {"category_name", QStringLiteral("Pâtisseries %1").arg(QString::fromUtf8(icon).size()).toStdString()},
                                   {"category_icon", icon}}));
        EXPECT_EQ(notices.last(), "Category created");
        EXPECT_FALSE(state->rightPaneVisible());
        EXPECT_TRUE(state->form()->icon().isEmpty());
    }
}

TEST_F(CategoriesTest, DeletingTheEditedCategoryKeepsTheFormOnIt) {
    run(state->loadData());
    state->toggleSelection(QStringLiteral("cat-lait"));
    EXPECT_EQ(state->form()->name(), "Lait");
    EXPECT_EQ(state->form()->icon(), "🥛");
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("cat-lait")),
              "Are you sure you want to delete the category \"Lait\"?");
    act([&] { return state->deleteRecord(QStringLiteral("cat-lait")); });
    EXPECT_EQ(notices.last(), "Category deleted");
    EXPECT_EQ(state->selectedId(), "cat-lait");
    EXPECT_EQ(state->form()->name(), "Lait");

    // Choosing an emoji replaces the whole field; "Update" still updates the deleted category.
    state->form()->setIcon(QStringLiteral("🧀"));
    server->requests().clear();
    act([&] { return state->save(); });
    EXPECT_EQ(writes(), QStringList{"PUT /categories/cat-lait"});
    EXPECT_EQ(notices.last(), "Category updated");
}

} // namespace
