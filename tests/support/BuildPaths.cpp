#include "BuildPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace tournel::test {

QString qmDir() { return QStringLiteral(TOURNEL_QM_DIR); }
QString sourceDir() { return QStringLiteral(TOURNEL_SOURCE_DIR); }
QString devServerProgram() { return QStringLiteral(TOURNEL_DEVSERVER_EXE); }
QString appProgram() { return QStringLiteral(TOURNEL_APP_BINARY); }
QString binaryDir() { return QStringLiteral(TOURNEL_BINARY_DIR); }
QString ctestProgram() { return QStringLiteral(TOURNEL_CTEST); }

LanguageTables::LanguageTables(const QString& language) {
    const QDir dir(qmDir());
    for (const QString& file : dir.entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")})) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(dir.filePath(file))) {
            QCoreApplication::installTranslator(translator.get());
            _translators.push_back(std::move(translator));
        }
    }
}

LanguageTables::~LanguageTables() {
    for (auto& translator : _translators)
        QCoreApplication::removeTranslator(translator.get());
}

} // namespace tournel::test
