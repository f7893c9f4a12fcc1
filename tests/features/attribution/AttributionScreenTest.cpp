// The attribution screen's state against the in-process stand-in: pending changes from the
// dialog, the save when the dialog closes (requests read from the stand-in's log), failures
// that keep the changes, one save at a time, the leave guard, the past-week notice, and a
// panel closed while its save runs.

#include "AttributionScreenContentState.h"
#include "MachineAssignmentDialogState.h"
#include "PlanningFixture.h"
#include "feedback/SnackBar.h"

#include <QSignalSpy>

using namespace tournel;
using namespace tournel::test;

namespace {

struct Notice {
    QString text;
    int kind;
    int durationMs;
};

class AttributionScreen : public PlanningTest {
protected:
    std::unique_ptr<AttributionScreenContentState> screen;
    QList<Notice> notices;
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        PlanningTest::SetUp();
        sql("INSERT INTO clients (client_id, name, address, deleted_at) VALUES (?, ?, ?, ?)", "client-9",
            "Old client", "2 rue du Port", "2026-01-01T00:00:00Z");
        load(2026, 10);
        screen = std::make_unique<AttributionScreenContentState>();
        screen->setController(controller.get());
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int kind, int ms) {
                                                notices << Notice{text, kind, ms};
                                            });
        clearLog();
    }
    void TearDown() override {
        QObject::disconnect(noticeConnection);
        SnackBar::instance().clear();
        screen.reset();
        PlanningTest::TearDown();
    }
    QStringList pendingSerials() const {
        QStringList out;
        for (const auto& entry : screen->pendingChanges().entries())
            out << entry.first + "=" + entry.second;
        return out;
    }
};

TEST_F(AttributionScreen, AssignmentReplacesEarlierEntriesAndRedrawsTheViews) {
    QSignalSpy views(screen.get(), &AttributionScreenContentState::viewStateChanged);
    screen->assign({"M1", "M2"}, "emp-b");
    screen->assign({"M2"}, "");
    EXPECT_EQ(pendingSerials(), (QStringList{"M1=emp-b", "M2="}));
    EXPECT_EQ(screen->pendingCount(), 2);
    EXPECT_EQ(views.size(), 2);
    EXPECT_EQ(screen->viewState().effectiveOperator("M1"), QStringLiteral("emp-b"));
    EXPECT_EQ(screen->viewState().effectiveOperator("M2"), QString());
    // Of the 6 machines only M1 has an operator once saved.
    EXPECT_EQ(screen->unassignedText(), QStringLiteral("5 non assignées"));
}

TEST_F(AttributionScreen, DialogClosedSavesWhatItReported) {
    MachineAssignmentDialogState dialog;
    QObject::connect(&dialog, &MachineAssignmentDialogState::assigned, screen.get(),
                     &AttributionScreenContentState::assign);
    dialog.open("client-1", *controller->state());
    EXPECT_EQ(dialog.selectedSerials(), QStringList{"M6"});
    dialog._selectAll();
    dialog.assign("emp-b");
    EXPECT_EQ(screen->pendingCount(), 3);

    // The dialog closes: the screen saves.
    EXPECT_TRUE(run(screen->_saveChanges()));
    // The route is created, the machines leave A's route, join B's, then the client link;
    // requests in flight together may arrive in any order.
    const QStringList log = requests();
    ASSERT_EQ(log.size(), 7) << lines(log);
    EXPECT_EQ(log.first(), QStringLiteral("POST /routes"));
    QStringList removals = log.mid(1, 2), additions = log.mid(3, 3);
    removals.sort();
    additions.sort();
    EXPECT_EQ(removals, (QStringList{"DELETE /routes/rA10/machines/M1", "DELETE /routes/rA10/machines/M2"}));
    EXPECT_EQ(additions, (QStringList{"POST /routes/route-emp-b-2026-w10/machines/M1",
                                      "POST /routes/route-emp-b-2026-w10/machines/M2",
                                      "POST /routes/route-emp-b-2026-w10/machines/M6"}));
    EXPECT_EQ(log.last(), QStringLiteral("POST /routes/route-emp-b-2026-w10/clients/client-1"));
    EXPECT_EQ(screen->pendingCount(), 0);
    EXPECT_TRUE(screen->hasSaved());
    EXPECT_EQ(screen->viewState().effectiveOperator("M1"), QStringLiteral("emp-b"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, QStringLiteral("Saved successfully"));
    EXPECT_EQ(notices[0].kind, int(SnackBar::Success));
    // Nothing pending: a second close sends nothing.
    clearLog();
    EXPECT_FALSE(run(screen->_saveChanges()));
    EXPECT_TRUE(requests(true).isEmpty());
}

TEST_F(AttributionScreen, FailedSaveKeepsThePendingChanges) {
    addFault({{"path", "/api/admin/routes"}, {"method", "POST"}, {"status", 500},
              {"body", R"({"error": "Database locked"})"}, {"times", 1}});
    screen->assign({"M1"}, "emp-b");
    EXPECT_FALSE(run(screen->_saveChanges()));
    EXPECT_EQ(pendingSerials(), QStringList{"M1=emp-b"});
    EXPECT_FALSE(screen->hasSaved());
    EXPECT_TRUE(screen->needsLeaveConfirmation());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].text.startsWith(QStringLiteral("Error: "))) << notices[0].text.toStdString();
    EXPECT_TRUE(notices[0].text.contains(QStringLiteral("500")));
    EXPECT_EQ(notices[0].kind, int(SnackBar::Error));
    EXPECT_FALSE(controller->errorMessage().isEmpty());

    // Retry reloads; the same changes are then saved.
    run(controller->loadWeekData());
    EXPECT_TRUE(run(screen->_saveChanges()));
    EXPECT_EQ(screen->pendingCount(), 0);
}

TEST_F(AttributionScreen, SecondSaveIsRefusedWhileOneRuns) {
    addFault({{"path", "/api/admin/routes"}, {"method", "POST"}, {"delay_ms", 300}, {"times", 1}});
    screen->assign({"M1"}, "emp-b");
    auto first = screen->_saveChanges();
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(run(screen->_saveChanges()));
    EXPECT_TRUE(run(std::move(first)));
    EXPECT_EQ(requests().count(QStringLiteral("POST /routes")), 1);
    EXPECT_FALSE(screen->isSaving());
}

struct LeaveCase {
    const char* name;
    AttributionScreenContentState::LeaveAnswer answer;
    bool leaves;
    int pendingAfter;
    bool saves;
};

class LeaveGuard : public AttributionScreen, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveGuard, Answers) {
    EXPECT_FALSE(screen->needsLeaveConfirmation());
    screen->assign({"M1"}, "emp-b");
    EXPECT_TRUE(screen->needsLeaveConfirmation());
    EXPECT_EQ(screen->answerLeave(GetParam().answer), GetParam().leaves);
    ASSERT_TRUE(spinUntil([&] { return !screen->isSaving(); }));
    EXPECT_EQ(screen->pendingCount(), GetParam().pendingAfter);
    EXPECT_EQ(requests().contains(QStringLiteral("POST /routes")), GetParam().saves);
}

const LeaveCase kLeaveCases[] = {
    {"cancelStays", AttributionScreenContentState::Cancel, false, 1, false},
    {"discardLeavesAndDrops", AttributionScreenContentState::Discard, true, 0, false},
    {"saveStaysAndSaves", AttributionScreenContentState::Save, false, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Answer, LeaveGuard, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributionScreen, OpeningTheAssignment) {
    // 2026-W10 is past: only the notice, for 2 seconds.
    ASSERT_TRUE(controller->state()->isPastWeek());
    EXPECT_FALSE(screen->canOpenAssignment("client-1"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, QStringLiteral("Cannot modify a past week"));
    EXPECT_EQ(notices[0].durationMs, 2000);

    const IsoWeek next = nextPlanningWeek(currentPlanningWeek());
    load(next.year, next.week);
    ASSERT_TRUE(controller->state()->isCreationMode());
    EXPECT_TRUE(screen->canOpenAssignment("client-1"));
    EXPECT_FALSE(screen->canOpenAssignment("client-unknown"));
    EXPECT_FALSE(screen->canOpenAssignment("client-9"));  // deleted, creation mode
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(AttributionScreen, ResultAfterThePanelClosedChangesNothing) {
    addFault({{"path", "/api/admin/routes"}, {"method", "POST"}, {"delay_ms", 300}, {"times", 1}});
    screen->assign({"M1"}, "emp-b");
    auto save = screen->_saveChanges();
    screen.reset();
    ASSERT_TRUE(spinUntil([&] { return save.isReady(); }));
    EXPECT_TRUE(notices.isEmpty());
    // The controller finished its own write.
    ASSERT_TRUE(spinUntil([&] { return !controller->isLoading(); }));
    EXPECT_EQ(controller->state()->effectiveOperator("M1"), QStringLiteral("emp-b"));
}

} // namespace
