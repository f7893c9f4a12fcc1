#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The about panel's state: the program's version, and the contact card with the maker's
/// address, the texts of the card, and the copy and send actions.
class AboutContactState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The maker's contact address (a setting of the build).
    Q_PROPERTY(QString email READ email CONSTANT)
    /// The text the QR code holds: the mailto: link to the address.
    Q_PROPERTY(QString qrText READ qrText CONSTANT)
    /// "Version 1.0.0", from the project's version.
    Q_PROPERTY(QString versionText READ versionText NOTIFY textsChanged)
    Q_PROPERTY(QString contactTitle READ contactTitle NOTIFY textsChanged)
    Q_PROPERTY(QString copyText READ copyText NOTIFY textsChanged)
    Q_PROPERTY(QString sendText READ sendText NOTIFY textsChanged)
public:
    /// How long the "Email copied" notice stays, in milliseconds.
    static constexpr int copiedNoticeMs = 2000;

    explicit AboutContactState(QObject* parent = nullptr);

    static QString contactEmail();
    QString email() const { return contactEmail(); }
    QString qrText() const;
    QString versionText() const;
    QString contactTitle() const;
    QString copyText() const;
    QString sendText() const;

    /// Puts the address on the clipboard and shows "Email copied" for 2 seconds.
    Q_INVOKABLE void copyEmail();
    /// Opens the system's handler of the mail link with this subject.
    Q_INVOKABLE void sendEmail(const QString& subject);
    /// The mail link with this subject.
    Q_INVOKABLE QUrl mailUrl(const QString& subject) const;

signals:
    void textsChanged();
};

} // namespace tournel
