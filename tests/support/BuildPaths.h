#pragma once

// Folders and programs of this build. Only BuildPaths.cpp is compiled with their absolute
// paths: every other test object is then the same in two clones, and ccache shares it.

#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tournel::test {

/// The compiled translation tables (`tournel_fr.qm`, `common_fr.qm`, ...).
QString qmDir();
/// The root of the sources.
QString sourceDir();
/// The stand-in servers' program.
QString devServerProgram();
/// The application's program.
QString appProgram();
/// The build's top folder, where `ctest` finds the tests.
QString binaryDir();
/// The `ctest` of the CMake that configured this build.
QString ctestProgram();

/// Installs the build's compiled tables of one language ("en", "fr") while alive, as the
/// application installs them.
class LanguageTables {
public:
    explicit LanguageTables(const QString& language);
    ~LanguageTables();
    LanguageTables(const LanguageTables&) = delete;
    LanguageTables& operator=(const LanguageTables&) = delete;

    /// How many tables were found and installed.
    int count() const { return int(_translators.size()); }
    bool loaded() const { return !_translators.empty(); }

private:
    std::vector<std::unique_ptr<QTranslator>> _translators;
};

} // namespace tournel::test
