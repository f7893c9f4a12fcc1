#pragma once

// The application's translation tables read straight from translations/*.ts, so that the rule
// tests check the texts a user sees in both languages without a compiled .qm file.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace tournel::test {

/// The folder holding tournel_fr.ts: found from this file's path, or above the test binary.
inline QString translationsDir() {
    QStringList starts{QFileInfo(QStringLiteral(__FILE__)).absolutePath(),
                       QCoreApplication::applicationDirPath()};
    for (const QString& start : starts) {
        QDir dir(start);
        for (int up = 0; up < 8; ++up) {
            if (QFileInfo::exists(dir.filePath(QStringLiteral("translations/tournel_fr.ts"))))
                return dir.filePath(QStringLiteral("translations"));
            if (!dir.cdUp())
                break;
        }
    }
    return {};
}

/// One language's table, read from a .ts file; numerus forms chosen by that language's rule.
class TsTranslator : public QTranslator {
public:
    explicit TsTranslator(const QString& language) : _french(language == QLatin1String("fr")) {
        const QString dir = translationsDir();
        EXPECT_FALSE(dir.isEmpty()) << "translations folder not found";
        _read(dir + QStringLiteral("/tournel_") + language + QStringLiteral(".ts"));
    }

    bool isEmpty() const override { return _texts.isEmpty(); }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        const auto it = _texts.constFind(_key(QString::fromUtf8(context), QString::fromUtf8(sourceText),
                                              QString::fromUtf8(disambiguation)));
        if (it == _texts.constEnd() || it->isEmpty())
            return {};
        if (it->size() == 1 || n < 0)
            return it->front();
        // English: 1 is singular; French: 0 and 1 are.
        const bool singular = _french ? n <= 1 : n == 1;
        return it->at(singular ? 0 : 1);
    }

private:
    static QString _key(const QString& context, const QString& source, const QString& comment) {
        return context + QChar(0x1F) + source + QChar(0x1F) + comment;
    }

    void _read(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        QString context, source, comment;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("message")) {
                source.clear();
                comment.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                // Unfinished translations (type="unfinished") count as missing.
                const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                QStringList forms;
                QString plain;
                while (!xml.atEnd() &&
                       !(xml.readNext() == QXmlStreamReader::EndElement &&
                         xml.name() == QLatin1String("translation"))) {
                    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        forms << xml.readElementText();
                    else if (xml.isCharacters())
                        plain += xml.text();
                }
                if (forms.isEmpty() && !plain.trimmed().isEmpty())
                    forms << plain;
                if (finished)
                    _texts.insert(_key(context, source, comment), forms);
            }
        }
        EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    }

    bool _french;
    QHash<QString, QStringList> _texts;
};

/// Installs one language's table while alive.
class Language {
public:
    explicit Language(const QString& language) : _translator(language) {
        QCoreApplication::installTranslator(&_translator);
    }
    ~Language() { QCoreApplication::removeTranslator(&_translator); }

private:
    TsTranslator _translator;
};

} // namespace tournel::test
