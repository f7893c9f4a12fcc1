// The machines panel and the machine form grabbed to PNG in English and French, light and
// dark, against the stand-in's demo data: the list, a search without result, the side panel
// editing a temporary serial, editing a duplicate whose serial change is scheduled (with a
// typed duplicate), and a new machine.

#include "GalleryStandIn.h"
#include "MachineFormContentState.h"
#include "MachinesListContentState.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tournel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tournel_MachinesPlugin)

using namespace tournel;
using namespace tournel::test;

namespace {

class MachinesGallery : public StandInGalleryTest {
protected:
    std::unique_ptr<QQuickWindow> open() {
        return openWindow({QStringLiteral("Tournel.Machines")}, content(QStringLiteral("MachinesListContent")));
    }

    /// The form of the side panel, once its lists are loaded.
    MachineFormContentState* form(QQuickWindow* window) {
        // The previous form is deleted later: let it go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MachineFormContentState* f = nullptr;
        spinUntil([&] {
            const auto forms = window->findChildren<MachineFormContentState*>();
            f = forms.size() == 1 ? forms.first() : nullptr;
            return f && !f->loading();
        });
        return f;
    }
};

TEST_P(MachinesGallery, ListAndForm) {
    auto window = open();
    ASSERT_TRUE(window);
    auto* state = loadedState<MachinesListContentState>(window.get(), "listState");
    ASSERT_TRUE(state);
    // The quality cases of the demo come last: show them first.
    state->setSearchText(QStringLiteral("-73"));
    grab(window.get(), QStringLiteral("machines_list"));
    state->setSearchText(QStringLiteral(":"));
    grab(window.get(), QStringLiteral("machines_list_serial_issues"));

    state->setSearchText(QStringLiteral("zzz"));
    grab(window.get(), QStringLiteral("machines_no_results"));
    state->setSearchText(QStringLiteral(":"));

    // A temporary serial, edited in the side panel.
    QString temporary, duplicate;
    for (const Machine& m : state->machines()->allRecords()) {
        if (m.serialNumber.startsWith(QLatin1String("uid:")) && m.clientId && temporary.isEmpty())
            temporary = m.serialNumber;
        if (m.pendingSerial && duplicate.isEmpty())
            duplicate = m.serialNumber;
    }
    ASSERT_FALSE(temporary.isEmpty());
    ASSERT_FALSE(duplicate.isEmpty());
    state->toggleMachine(temporary);
    ASSERT_TRUE(form(window.get()));
    grab(window.get(), QStringLiteral("machines_form_temporary"));

    // The duplicate with its scheduled change, a serial of another machine typed.
    state->toggleMachine(duplicate);
    MachineFormContentState* f = form(window.get());
    ASSERT_TRUE(f);
    f->setSerialText(QStringLiteral("SN-4471"));
    ASSERT_FALSE(f->duplicateSerial().isEmpty());
    grab(window.get(), QStringLiteral("machines_form_pending"));

    state->_navigateToForm();
    f = form(window.get());
    ASSERT_TRUE(f);
    f->setKnowsSerial(true);
    QMetaObject::invokeMethod(f, "save");
    grab(window.get(), QStringLiteral("machines_form_new"));
}

INSTANTIATE_TEST_SUITE_P(Looks, MachinesGallery, galleryLooks(), galleryLookName);

} // namespace
