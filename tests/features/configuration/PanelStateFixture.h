#pragma once

// A reference-data panel's state against the in-process stand-in: the state made with the
// test's ApiService, the notices it shows, the requests it sends.

#include "DevServerFixture.h"
#include "feedback/SnackBar.h"
#include "masterdetail/RowListModel.h"

#include <memory>

namespace tournel::test {

template <class State>
class PanelStateTest : public DevServerTest {
protected:
    std::unique_ptr<State> state;
    QStringList notices;
    QMetaObject::Connection noticeConnection;

    void SetUp() override {
        DevServerTest::SetUp();
        noticeConnection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                            [this](const QString& text, int, int) { notices << text; });
        state = std::make_unique<State>();
        state->setApiService(api.get());
    }
    void TearDown() override {
        QObject::disconnect(noticeConnection);
        state.reset();
    }

    /// Runs an action and waits for the reload it starts.
    template <class F>
    void act(F&& action) {
        run(action());
        ASSERT_TRUE(spinUntil([&] { return !state->loading(); }));
    }
    /// The admin requests sent since the log was last cleared, as "METHOD /path" without "/api/admin".
    QStringList requests() {
        QStringList out;
        for (const auto& r : server->requests().entries()) {
            QString path = QString::fromStdString(r.path);
            path.remove(0, path.indexOf(QLatin1String("/admin/")) + 6);
            out << QString::fromStdString(r.method) + QLatin1Char(' ') + path;
        }
        return out;
    }
    /// The writes among them (everything but GET).
    QStringList writes() {
        QStringList out = requests();
        out.removeIf([](const QString& r) { return r.startsWith(QLatin1String("GET ")); });
        return out;
    }
    /// The body of the first request sent since the log was last cleared.
    devserver::Json firstBody() {
        const auto entries = server->requests().entries();
        return entries.empty() ? devserver::Json() : devserver::Json::parse(entries.front().body, nullptr, false);
    }
    /// What a view reads: the role `role` of row `row` of a list.
    static QVariant cell(RowListModelBase* model, int row, const char* role) {
        return model->data(model->index(row), model->role(role));
    }
    /// One role of every row.
    static QVariantList column(RowListModelBase* model, const char* role) {
        QVariantList out;
        for (int i = 0; i < model->rowCount(); ++i)
            out << cell(model, i, role);
        return out;
    }
};

} // namespace tournel::test
