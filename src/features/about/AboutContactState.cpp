#include "AboutContactState.h"

#include "feedback/SnackBar.h"
#include "about/ContactLink.h"
#include "app/AppInfo.h"
#include "l10n/AppSharedLocalizations.h"
#include "l10n/Retranslation.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

#ifndef TOURNEL_CONTACT_EMAIL
#define TOURNEL_CONTACT_EMAIL "contact@tournel.app"
#endif

namespace tournel {

AboutContactState::AboutContactState(QObject* parent) : QObject(parent) {
    connect(Retranslation::instance(), &Retranslation::changed, this, &AboutContactState::textsChanged);
}

QString AboutContactState::contactEmail() {
    return QStringLiteral(TOURNEL_CONTACT_EMAIL);
}

QString AboutContactState::qrText() const {
    return contactQrText(email());
}

QString AboutContactState::versionText() const { return tr("Version %1").arg(appVersion()); }

QString AboutContactState::contactTitle() const { return AppSharedLocalizations::aboutContact(); }
QString AboutContactState::copyText() const { return AppSharedLocalizations::aboutCopy(); }
QString AboutContactState::sendText() const { return AppSharedLocalizations::aboutSend(); }

void AboutContactState::copyEmail() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(email());
    SnackBar::instance().show(AppSharedLocalizations::emailCopied(), SnackBar::Success,
                              copiedNoticeMs);
}

void AboutContactState::sendEmail(const QString& subject) {
    // Whether a mail program opened is not checked.
    QDesktopServices::openUrl(mailUrl(subject));
}

QUrl AboutContactState::mailUrl(const QString& subject) const {
    return contactMailUrl(email(), subject);
}

} // namespace tournel
