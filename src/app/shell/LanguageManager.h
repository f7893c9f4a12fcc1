#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QQmlEngine;
class QTranslator;

namespace tournel::app {

/// Chooses the language from the system's preferred languages, installs the translations of
/// the application, the shared library and Qt, and follows a change of the system languages
/// (QEvent::LocaleChange) while the program runs.
class LanguageManager : public QObject {
    Q_OBJECT
public:
    explicit LanguageManager(QObject* parent = nullptr);
    ~LanguageManager() override;

    /// Views of this engine are refreshed after a language change.
    void setEngine(QQmlEngine* engine);

    /// "en" or "fr".
    QString language() const { return _language; }

    /// Chooses among `preferredLanguages` and installs that language.
    void apply(const QStringList& preferredLanguages);
    /// Chooses among the system's preferred languages.
    void applySystemLanguages();

signals:
    void languageChanged(const QString& language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _install(const QString& language);

    QString _language;
    QList<QTranslator*> _translators;
    QPointer<QQmlEngine> _engine;
};

} // namespace tournel::app
