// The contact card: the same address in the text, the clipboard and the mail link.

#include "AboutContactState.h"
#include "feedback/SnackBar.h"
#include "about/ContactLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace tournel;

namespace {

// Both the shown address and the QR text are checked against the TOURNEL_CONTACT_EMAIL build
// macro, and the QR text must be that address behind mailto:.
TEST(AboutContact, AddressIsTheBuildSetting) {
    AboutContactState contact;
    EXPECT_EQ(contact.email(), QStringLiteral(TOURNEL_CONTACT_EMAIL));
    EXPECT_EQ(contact.qrText(), QStringLiteral("mailto:") + contact.email());
}

// In the second row the space becomes %20 and the ampersand %26, so a subject's ampersand is not
// read as the start of another query parameter.
TEST(AboutContact, MailLinkCarriesTheSubject) {
    const struct {
        const char* subject;
        const char* url;
    } rows[] = {{"Tournel", "mailto:contact@tournel.app?subject=Tournel"},
                {"Tournel & co", "mailto:contact@tournel.app?subject=Tournel%20%26%20co"}};
    for (const auto& r : rows)
        EXPECT_EQ(contactMailUrl(QStringLiteral("contact@tournel.app"), QString::fromUtf8(r.subject)).toString(QUrl::FullyEncoded),
                  QLatin1String(r.url));
}

TEST(AboutContact, CopyTwiceShowsTheNoticeTwiceAndHoldsOnlyTheAddress) {
    AboutContactState contact;
    QStringList notices;
    QList<int> durations;
    // The lambda captures the local lists by reference, so it is disconnected before they go out
    // of scope.
    auto connection = QObject::connect(&SnackBar::instance(), &SnackBar::shown,
                                       [&](const QString& text, int, int ms) {
                                           notices << text;
                                           durations << ms;
                                       });
    // A second copy must raise its own notice, also lasting 2000 ms.
    contact.copyEmail();
    contact.copyEmail();
    QObject::disconnect(connection);
    EXPECT_EQ(notices, QStringList({"Email copied", "Email copied"}));
    EXPECT_EQ(durations, QList<int>({2000, 2000}));
    // The clipboard holds the bare address, not the mailto: form.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), contact.email());
}

} // namespace
