// The continuation of a guarded task: it receives the value or the failure, and never runs
// once its context object is gone.

#include "TestUtil.h"
#include "async/RunGuarded.h"

#include <QObject>
#include <QTimer>
#include <qcorotimer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace tournel;
using tournel::test::spinUntil;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kTick{5};

// Answers (or fails) after the event loop has turned.
QCoro::Task<int> answerLater(int value, bool fail) {
    co_await QCoro::sleepFor(kTick);
    if (fail)
        throw std::runtime_error("no answer");
    co_return value;
}

QCoro::Task<> finishLater(bool* finished) {
    co_await QCoro::sleepFor(kTick);
    *finished = true;
}

TEST(RunGuarded, TheContinuationReceivesTheValueOrTheFailure) {
    struct Case {
        const char* name;
        bool fail;
        bool ok;
        int value;
    };
    for (const Case& c : {Case{"answers", false, true, 42}, Case{"fails", true, false, 0}}) {
        QObject context;
        int calls = 0;
        std::optional<Outcome<int>> seen;
        runGuarded(&context, answerLater(42, c.fail), [&](Outcome<int> outcome) {
            ++calls;
            seen = std::move(outcome);
        });
        EXPECT_EQ(calls, 0) << c.name;  // not before the task has ended
        ASSERT_TRUE(spinUntil([&] { return calls > 0; })) << c.name;
        EXPECT_EQ(seen->ok(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(seen->get(), c.value) << c.name;
        } else {
            EXPECT_THROW(seen->get(), std::runtime_error) << c.name;
        }
        spinUntil([] { return false; }, 30);
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST(RunGuarded, NothingRunsOnceTheContextIsDestroyed) {
    for (const bool fail : {false, true}) {
        auto context = std::make_unique<QObject>();
        bool continued = false;
        bool taskEnded = false;
        runGuarded(context.get(), answerLater(1, fail), [&](Outcome<int>) { continued = true; });
        runGuarded(context.get(), finishLater(&taskEnded), [&](Outcome<void>) { continued = true; });
        context.reset();
        ASSERT_TRUE(spinUntil([&] { return taskEnded; }));  // the work itself still ends
        spinUntil([] { return false; }, 30);
        EXPECT_FALSE(continued) << (fail ? "failing task" : "answering task");
    }
}

TEST(RunGuarded, ATaskThatEndedAtOnceContinuesAtOnce) {
    QObject context;
    bool continued = false;
    auto ready = []() -> QCoro::Task<> { co_return; };
    runGuarded(&context, ready(), [&](Outcome<void> done) { continued = done.ok(); });
    EXPECT_TRUE(continued);
}

} // namespace
