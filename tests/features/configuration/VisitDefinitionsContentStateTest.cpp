// The visit frequencies panel against the stand-in: the form's validation, the identifiers and
// bodies it sends, the type switch, and definitions the program cannot read as a frequency.

#include "PanelStateFixture.h"
#include "VisitDefinitionsContentState.h"

using namespace tournel;
using namespace tournel::test;

namespace {

using VisitsTest = PanelStateTest<VisitDefinitionsContentState>;

// Gives the row index of a definition, or -1 when it is not listed. It serves both to read cells
// and to check that something is absent.
int rowOf(VisitDefinitionsContentState& s, const QString& id) {
    const auto& rows = s.definitions()->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].visitId() == id)
            return i;
    return -1;
}

// One form to fill and save. When `refusal` is set, it is the notice expected.
struct FormCase {
    const char* name;
    const char* type;
    int n;
    std::vector<int> ticks;  // in order
    int nAfterTicks;         // 0: unchanged
    const char* refusal;     // nullptr: accepted
};

class VisitsValidation : public VisitsTest, public ::testing::WithParamInterface<FormCase> {};

// Sets the type and N, ticks the days in the listed order, then optionally changes N after the
// ticks.
TEST_P(VisitsValidation, RefusesOrCreates) {
    const FormCase& c = GetParam();
    run(state->loadData());
    state->enterAddMode();
    VisitDefinitionForm* form = state->form();
    form->setFrequencyType(QString::fromLatin1(c.type));
    form->setTimesPerWeek(c.n);
    for (int day : c.ticks)
        form->setDayTicked(day, true);
    if (c.nAfterTicks)
        form->setTimesPerWeek(c.nAfterTicks);
    server->requests().clear();
    const bool ok = run(state->save());
    if (c.refusal) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(notices.last().toStdString(), c.refusal);
        EXPECT_TRUE(requests().isEmpty());
        // A refused save leaves the form in add mode, so the user can correct it.
        EXPECT_TRUE(state->addMode());
    } else {
        EXPECT_TRUE(ok);
        EXPECT_EQ(notices.last(), "Visit frequency created");
        EXPECT_EQ(writes(), QStringList{"POST /visits"});
    }
}

// timesPerWeek needs exactly N ticked days. Lowering N from 3 to 2 after ticking three days leaves
// them ticked, so the save is refused for 2. twiceDaily needs at least one day and ignores N.
const FormCase kFormCases[] = {
    {"threeTimesTwoDays", "timesPerWeek", 3, {0, 2}, 0, "Please select exactly 3 day(s)"},
    {"threeTimesThreeDays", "timesPerWeek", 3, {4, 0, 2}, 0, nullptr},
    {"sliderLoweredBelowTicks", "timesPerWeek", 3, {0, 2, 4}, 2, "Please select exactly 2 day(s)"},
    {"twiceDailyNoDay", "twiceDaily", 3, {}, 0, "Please select at least one day"},
    {"twiceDailyAllDays", "twiceDaily", 3, {0, 1, 2, 3, 4, 5, 6}, 0, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Form, VisitsValidation, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The id is "2x" followed by the day letters in weekday order ("M-F"), while selected_days keeps
// tick order, [4, 0].
TEST_F(VisitsTest, CreateSendsTheDaysInTickOrderAndTheIdSorted) {
    run(state->loadData());
    state->enterAddMode();
    state->form()->setTimesPerWeek(2);
    state->form()->setDayTicked(4, true);  // Friday, then Monday
    state->form()->setDayTicked(0, true);
    server->requests().clear();
    act([&] { return state->save(); });

    EXPECT_EQ(firstBody(),
              devserver::Json::parse(R"({"visit_id": "2xM-F", "type": "timesPerWeek", "times_per_week": 2,
                                         "selected_days": [4, 0]})"));
    // After a create, the form resets to timesPerWeek with N = 3 and no days.
    EXPECT_FALSE(state->rightPaneVisible());
    EXPECT_EQ(state->form()->frequencyType(), "timesPerWeek");  // reset
    EXPECT_EQ(state->form()->timesPerWeek(), 3);
    EXPECT_TRUE(state->form()->selectedDays().isEmpty());
    EXPECT_GE(rowOf(*state, QStringLiteral("2xM-F")), 0);
}

// The id is always "2xDaily" and times_per_week is sent as null. The second create reuses the id,
// so only the body is checked.
TEST_F(VisitsTest, TwiceDailyIsAlways2xDailyWithANullCount) {
    run(state->loadData());
    for (int i = 0; i < 2; ++i) {
        state->enterAddMode();
        state->form()->setFrequencyType(QStringLiteral("twiceDaily"));
        state->form()->setDayTicked(1, true);
        server->requests().clear();
        act([&] { return state->save(); });  // the second is answered by the server as it decides
        EXPECT_EQ(firstBody(), devserver::Json::parse(R"({"visit_id": "2xDaily", "type": "twiceDaily",
                                                         "times_per_week": null, "selected_days": [1]})"));
    }
}

// Switching to twiceDaily unticks every day, and switching back restores none of them. Changing N
// afterwards leaves the ticked days as they are.
TEST_F(VisitsTest, SwitchingToTwiceDailyUnticksAndSwitchingBackDoesNotRestore) {
    VisitDefinitionForm* form = state->form();
    form->setDayTicked(0, true);
    form->setDayTicked(3, true);
    form->setFrequencyType(QStringLiteral("twiceDaily"));
    EXPECT_TRUE(form->selectedDays().isEmpty());
    form->setFrequencyType(QStringLiteral("timesPerWeek"));
    EXPECT_TRUE(form->selectedDays().isEmpty());
    form->setDayTicked(2, true);
    form->setTimesPerWeek(1);
    EXPECT_EQ(form->selectedDays(), QList<int>{2});  // N does not touch the days
}

TEST_F(VisitsTest, EditingKeepsStoredDaysFirstAndUpdatesWithoutCountForTwiceDaily) {
    run(state->loadData());
    // Stored without times_per_week: opens with N = 3.
    state->toggleSelection(QStringLiteral("visit-1x-mercredi"));
    EXPECT_EQ(state->form()->timesPerWeek(), 3);
    EXPECT_EQ(state->form()->selectedDays(), QList<int>{2});

    state->toggleSelection(QStringLiteral("visit-2x-lundi-jeudi"));
    EXPECT_EQ(state->form()->selectedDays(), (QList<int>{0, 3}));
    // The added day goes after the stored ones, giving [0, 3, 1]. An update body carries no
    // visit_id.
    state->form()->setTimesPerWeek(3);
    state->form()->setDayTicked(1, true);
    server->requests().clear();
    act([&] { return state->save(); });
    EXPECT_EQ(writes(), QStringList{"PUT /visits/visit-2x-lundi-jeudi"});
    EXPECT_EQ(firstBody(),
              devserver::Json::parse(R"({"type": "timesPerWeek", "times_per_week": 3, "selected_days": [0, 3, 1]})"));
    EXPECT_EQ(notices.last(), "Visit frequency updated");

    state->toggleSelection(QStringLiteral("visit-2x-jour"));
    state->form()->setDayTicked(5, true);
    server->requests().clear();
    act([&] { return state->save(); });
    // An update of twiceDaily leaves out times_per_week, whereas a create sends it as null.
    EXPECT_EQ(firstBody(),
              devserver::Json::parse(R"({"type": "twiceDaily", "selected_days": [0, 1, 2, 3, 4, 5]})"));
}

TEST_F(VisitsTest, ListsDisplayNamesAndMarksWhatItCannotRead) {
    // bad-count has N = 3 with two days. bad-day has a day out of range, which the list drops,
    // leaving [2]. bad-repeat repeats a day, which the list shows once. odd-type has a type the
    // program does not know.
    run(api->createVisitDefinition({"bad-count", "timesPerWeek", 3, {0, 1}}));
    run(api->createVisitDefinition({"bad-day", "twiceDaily", std::nullopt, {9, 2}}));
    run(api->createVisitDefinition({"bad-repeat", "timesPerWeek", 2, {1, 1}}));
    run(api->createVisitDefinition({"odd-type", "fortnightly", 1, {0}}));
    run(state->loadData());

    const struct {
        const char* id;
        const char* name;
        const char* problem;
        QVariantList days;
    } rows[] = {
        {"visit-3x-lmv", "3×/wk (M-W-F)", "", {0, 2, 4}},
        {"visit-2x-jour", "2×/day (M-Tu-W-Th-F)", "", {0, 1, 2, 3, 4}},
        {"bad-count", "bad-count", "Inconsistent data", {0, 1}},
        {"bad-day", "bad-day", "Inconsistent data", {2}},
        {"bad-repeat", "bad-repeat", "Inconsistent data", {1}},
        {"odd-type", "1×/wk (M)", "Unknown type: fortnightly", {0}},
    };
    for (const auto& r : rows) {
        const int row = rowOf(*state, QString::fromLatin1(r.id));
        ASSERT_GE(row, 0) << r.id;
        EXPECT_EQ(cell(state->definitions(), row, "displayName").toString(), QString::fromUtf8(r.name)) << r.id;
        EXPECT_EQ(cell(state->definitions(), row, "problem").toString(), QString::fromUtf8(r.problem)) << r.id;
        EXPECT_EQ(cell(state->definitions(), row, "selectedDays").toList(), r.days) << r.id;
    }
    EXPECT_EQ(rowOf(*state, QStringLiteral("visit-1x-samedi")), -1);  // deleted

    // An unknown type is not saved as it is: the user chooses one of the two.
    state->toggleSelection(QStringLiteral("odd-type"));
    // An unknown type makes save refuse with "Choose a frequency type" before any other check.
    // Choosing a known type makes the save go through as a PUT.
    EXPECT_FALSE(state->form()->knownType());
    server->requests().clear();
    EXPECT_FALSE(run(state->save()));
    EXPECT_EQ(notices.last(), "Choose a frequency type");
    EXPECT_TRUE(requests().isEmpty());
    state->form()->setFrequencyType(QStringLiteral("timesPerWeek"));
    state->form()->setTimesPerWeek(1);
    act([&] { return state->save(); });
    EXPECT_EQ(writes(), QStringList{"PUT /visits/odd-type"});
}

// Deleting the definition being edited keeps the selection and the pane open, while its row
// disappears after the reload.
TEST_F(VisitsTest, DeletingLeavesTheFormOpenOnTheDefinition) {
    run(state->loadData());
    state->toggleSelection(QStringLiteral("visit-3x-lmv"));
    EXPECT_EQ(state->deleteQuestion(QStringLiteral("visit-3x-lmv")),
              "Are you sure you want to delete this visit definition?");
    act([&] { return state->deleteRecord(QStringLiteral("visit-3x-lmv")); });
    EXPECT_EQ(notices.last(), "Visit frequency deleted");
    EXPECT_EQ(state->selectedId(), "visit-3x-lmv");
    EXPECT_TRUE(state->rightPaneVisible());
    EXPECT_EQ(rowOf(*state, QStringLiteral("visit-3x-lmv")), -1);
}

} // namespace
