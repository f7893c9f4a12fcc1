#include "storage/DevelopmentSettings.h"

#include <QDebug>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace tournel {

namespace {

constexpr char kEnvFileVariable[] = "TOURNEL_DEV_ENV_FILE";
constexpr char kCaFileVariable[] = "TOURNEL_DEV_CA_FILE";

#ifdef TOURNEL_DEVELOPMENT_BUILD
QString developmentValue(const char* name) { return qEnvironmentVariable(name); }
#else
// A release build reads nothing from these variables; saying so once avoids a puzzled user.
QString developmentValue(const char* name) {
    if (!qEnvironmentVariableIsEmpty(name))
        qWarning().noquote() << QStringLiteral("[Env] %1 is ignored by a release build").arg(QLatin1String(name));
    return QString();
}
#endif

} // namespace

bool DevelopmentSettings::honoured() {
#ifdef TOURNEL_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

QString DevelopmentSettings::environmentFile() { return developmentValue(kEnvFileVariable); }

QString DevelopmentSettings::trustDevelopmentAuthorities() {
    const QString path = developmentValue(kCaFileVariable);
    if (path.isEmpty())
        return QString();
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
    if (authorities.isEmpty())
        return QStringLiteral("%1: no certificate in %2").arg(QLatin1String(kCaFileVariable), path);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(config);
    return QString();
}

} // namespace tournel
