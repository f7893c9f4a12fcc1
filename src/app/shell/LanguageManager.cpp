/*
 * Chooses the interface language, installs every compiled translation table for it from the
 * resources plus Qt's own, and reinstalls on a system locale change caught by the event filter.
 * Installed translators are tracked so the next switch and the destructor can remove and delete
 * them. After a switch the default locale follows, the engine, if one was set beforehand,
 * retranslates its views, and languageChanged is emitted.
 */
#include "LanguageManager.h"

#include "l10n/Languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

namespace tournel::app {

namespace {
// Compiled translations of the application and the shared library: <table>_<language>.qm.
const QString kTranslationsDir = QStringLiteral(":/i18n");
} // namespace

LanguageManager::LanguageManager(QObject* parent) : QObject(parent) {
    // Without an application object no filter is installed and system changes are not followed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

LanguageManager::~LanguageManager() {
    // Removed before deletion so the application never holds a deleted translator.
    for (QTranslator* translator : std::as_const(_translators))
        QCoreApplication::removeTranslator(translator);
    qDeleteAll(_translators);
}

void LanguageManager::setEngine(QQmlEngine* engine) {
    _engine = engine;
}

void LanguageManager::applySystemLanguages() {
    apply(QLocale::system().uiLanguages());
}

void LanguageManager::apply(const QStringList& preferredLanguages) {
    const QString language = l10n::chooseLanguage(preferredLanguages);
    // Repeated locale events for the same language install nothing.
    if (language == _language)
        return;
    _install(language);
}

void LanguageManager::_install(const QString& language) {
    l10n::requireSupported(QStringLiteral("AppLocalizations"), language);
    for (QTranslator* translator : std::as_const(_translators))
        QCoreApplication::removeTranslator(translator);
    qDeleteAll(_translators);
    _translators.clear();

    // For "fr" the suffix is "_fr.qm", so the pattern matches every table in that language.
    const QString suffix = QLatin1Char('_') + language + QStringLiteral(".qm");
    const QStringList files = QDir(kTranslationsDir).entryList({QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString& file : files) {
        auto* translator = new QTranslator;
        // A file that fails to load is deleted, not kept.
        if (translator->load(kTranslationsDir + QLatin1Char('/') + file)) {
            QCoreApplication::installTranslator(translator);
            _translators.append(translator);
        } else {
            delete translator;
        }
    }
    // The toolkit's own standard texts, when the system has them.
    auto* qtTranslator = new QTranslator;
    // Looks for Qt's "qt_" tables for the language in Qt's translation folder; a system without
    // them keeps only the application's tables.
    if (qtTranslator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTranslator);
        _translators.append(qtTranslator);
    } else {
        delete qtTranslator;
    }

    _language = language;
    // Number and date formatting follow the interface language.
    QLocale::setDefault(QLocale(language));
    if (_engine) {
        _engine->setUiLanguage(language);
        _engine->retranslate();
    }
    emit languageChanged(language);
}

bool LanguageManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
        applySystemLanguages();
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace tournel::app
