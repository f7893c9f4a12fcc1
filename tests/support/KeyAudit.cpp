#include "KeyAudit.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>

namespace tournel::test {

namespace {

QString auditDir() { return qEnvironmentVariable("TOURNEL_KEY_AUDIT_DIR"); }

// A file name of its own for each stand-in or child of this process.
QString uniqueFile(const char* kind, const char* suffix) {
    static std::atomic<int> counter{0};
    return QStringLiteral("%1/%2-%3-%4.%5")
        .arg(auditDir(), QLatin1String(kind))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QLatin1String(suffix));
}

void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(bytes);
}

} // namespace

std::string keyAuditRequestLog() {
    return auditDir().isEmpty() ? std::string() : uniqueFile("standin", "requests").toStdString();
}

QStringList keyAuditStandInArguments() {
    if (auditDir().isEmpty())
        return {};
    return {QStringLiteral("--request-log"), uniqueFile("standin", "requests")};
}

void keyAuditChildOutput(const QString& output) {
    if (!auditDir().isEmpty())
        append(uniqueFile("child", "out"), output.toUtf8());
}

void keyAuditSecret(const QByteArray& key) {
    if (!auditDir().isEmpty())
        append(auditDir() + QStringLiteral("/secrets"), key + '\n');
}

} // namespace tournel::test
