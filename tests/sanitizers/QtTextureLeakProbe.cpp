// A Qt-only program, with none of our code: a window shows one image with the software
// renderer, then the window, the engine and the application go in order. Qt 6.4's software
// render context keeps the textures it made for images and never deletes them, so
// LeakSanitizer reports them at exit. check_qt_texture_leak.sh runs this program to show the
// leak is Qt's own, that lsan.supp hides it, and that a leak of ours still shows through.
//
// `qt_texture_leak_probe own` also loses 123 bytes on purpose, and `own-texture` a texture made
// with QQuickWindow::createTextureFromImage, as our map layers make theirs.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    const bool ownLeak = argc > 1 && std::strcmp(argv[1], "own") == 0;
    const bool ownTexture = argc > 1 && std::strcmp(argv[1], "own-texture") == 0;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    const QString file = dir.filePath(QStringLiteral("dot.png"));
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 2;
    }

    QFile qml(dir.filePath(QStringLiteral("Probe.qml")));
    if (!qml.open(QIODevice::WriteOnly)
        || qml.write("import QtQuick\n"
                     "Window { width: 64; height: 64; visible: true\n"
                     "  Image { source: \"dot.png\" } }\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qml.fileName()));
        return 2;
    }
    qml.close();

    {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl::fromLocalFile(qml.fileName()));
        std::unique_ptr<QObject> root(component.isReady() ? component.create() : nullptr);
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 2;
        }
        bool drawn = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { drawn = true; });
        QTimer deadline;
        deadline.start(10000);
        while (!drawn && deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!drawn) {
            std::fprintf(stderr, "no frame was drawn\n");
            return 2;
        }
        if (ownTexture) {
            static QSGTexture* volatile texture;
            texture = window->createTextureFromImage(image);
            texture = nullptr;  // lost on purpose
        }
        window->close();
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (ownLeak) {
        // Through a volatile pointer, so the compiler keeps the allocation; then lost.
        static void* volatile mine;
        mine = std::malloc(123);
        std::memset(mine, 1, 123);
        mine = nullptr;
    }
    std::puts("probe done");
    return 0;
}
