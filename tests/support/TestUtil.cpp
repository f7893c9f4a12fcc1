#include "TestUtil.h"

#include <QMutex>
#include <QThread>

namespace tournel::test {

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void captureHandler(QtMsgType, const QMessageLogContext&, const QString& msg) {
    QMutexLocker lock(&g_mutex);
    g_lines.append(msg);
}
} // namespace

bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

MessageCapture::MessageCapture() {
    clear();
    g_previous = qInstallMessageHandler(captureHandler);
}

MessageCapture::~MessageCapture() { qInstallMessageHandler(g_previous); }

QStringList MessageCapture::lines() const {
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

bool MessageCapture::contains(const QString& fragment) const {
    for (const QString& l : lines())
        if (l.contains(fragment))
            return true;
    return false;
}

void MessageCapture::clear() {
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

TempProfile::TempProfile() {
    _hadPrevious = qEnvironmentVariableIsSet("TOURNEL_PROFILE_DIR");
    _previous = qgetenv("TOURNEL_PROFILE_DIR");
    qputenv("TOURNEL_PROFILE_DIR", _dir.path().toUtf8());
}

TempProfile::~TempProfile() {
    if (_hadPrevious)
        qputenv("TOURNEL_PROFILE_DIR", _previous);
    else
        qunsetenv("TOURNEL_PROFILE_DIR");
}

} // namespace tournel::test
