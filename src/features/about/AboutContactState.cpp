#include "AboutContactState.h"

#include "feedback/SnackBar.h"
#include "about/ContactLink.h"
#include "l10n/AppSharedLocalizations.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>

#ifndef TOURNEL_CONTACT_EMAIL
#define TOURNEL_CONTACT_EMAIL "contact@tournel.app"
#endif

namespace tournel {

AboutContactState::AboutContactState(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool AboutContactState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        emit textsChanged();
    return QObject::eventFilter(watched, event);
}

QString AboutContactState::contactEmail() {
    return QStringLiteral(TOURNEL_CONTACT_EMAIL);
}

QString AboutContactState::qrText() const {
    return contactQrText(email());
}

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
