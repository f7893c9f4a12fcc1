// Every visible text exists in French: the French tables hold a finished, non-empty translation
// of every message that the sources use, and English plural forms exist for every plural
// message.

#include "api/Errors.h"
#include "BuildPaths.h"
#include "feedback/FailureRule.h"
#include "l10n/AppSharedLocalizations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

using namespace tournel::test;

namespace {

// One message of a .ts file. key() joins context, source and comment with the 0x1F separator, so
// ("ab","c") and ("a","bc") stay distinct, and the same source text in two contexts gives two
// keys.
struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    bool finished = false;  // translated, not unfinished, no empty form
    bool obsolete = false;
    QString key() const { return context + QChar(0x1F) + source + QChar(0x1F) + comment; }
};

// Reads a Qt Linguist .ts file into one Message per message element. An unreadable file gives an
// empty list. An XML error fails the test, yet the messages read up to that point are still
// returned.
QList<Message> readTs(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                // Cleared at each context, so a context without a name element does not inherit
                // the previous one.
                context.clear();
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // inMessage keeps a name element met inside a message from being taken as the
                // context name.
                inMessage = true;
                // Each message starts from empty fields, so nothing carries over from the one
                // before; only numerus comes from the attribute.
                current = Message{context, {}, {}, xml.attributes().value(QLatin1String("numerus")) ==
                                                       QLatin1String("yes")};
            } else if (name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                current.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // Obsolete and vanished entries are flagged so that callers can skip them.
                current.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                // A translation counts as finished only when it has no type attribute;
                // "unfinished" or any other type makes it false.
                bool finished = type.isEmpty();
                if (current.numerus) {
                    int forms = 0;
                    // Each plural form is read in turn. One empty form, or no form at all, leaves
                    // the message unfinished. Example: the forms "1 feuille" and "" give false.
                    while (xml.readNextStartElement()) {
                        const QString form = xml.readElementText();
                        finished = finished && !form.isEmpty();
                        ++forms;
                    }
                    finished = finished && forms > 0;
                } else {
                    finished = finished && !xml.readElementText().isEmpty();
                }
                current.finished = finished;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // A message is stored at its end tag, after its translation has been read.
            inMessage = false;
            messages.append(current);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList tsFiles(const QString& languageSuffix) {
    // Collects the files named *_<suffix>.ts in the source tree's translations folder.
    QDir dir(sourceDir() + QStringLiteral("/translations"));
    QStringList files;
    for (const QString& f : dir.entryList({QStringLiteral("*_") + languageSuffix + QStringLiteral(".ts")}))
        files << dir.filePath(f);
    return files;
}

// Merges the messages of all tables of a language by key, skipping obsolete ones. When a key
// repeats, the file read later, in the folder's name order, wins.
QHash<QString, Message> table(const QString& language) {
    QHash<QString, Message> all;
    for (const QString& file : tsFiles(language)) {
        for (const Message& m : readTs(file)) {
            if (!m.obsolete)
                all.insert(m.key(), m);
        }
    }
    return all;
}

// Checks the French tables themselves, including messages the sources may no longer use.
TEST(Translations, EveryFrenchMessageFinished) {
    const QStringList files = tsFiles(QStringLiteral("fr"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        for (const Message& m : readTs(file)) {
            if (m.obsolete)
                continue;
            EXPECT_TRUE(m.finished) << QFileInfo(file).fileName().toStdString() << ": "
                                    << m.context.toStdString() << " \"" << m.source.toStdString()
                                    << "\" has no finished French translation";
        }
    }
}

TEST(Translations, EverySourceTextInFrench) {
    // lupdate reads the sources as they are now into a scratch table.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString scratchTs = scratch.filePath(QStringLiteral("scan_fr.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // "-locations none" leaves source positions out of the scratch table. The scan covers C++,
    // headers, QML and JavaScript under src.
    lupdate.start(QStringLiteral(LUPDATE_EXECUTABLE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h,qml,js"),
                   sourceDir() + QStringLiteral("/src"),
                   QStringLiteral("-ts"), scratchTs});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const QList<Message> used = readTs(scratchTs);
    ASSERT_FALSE(used.isEmpty());
    // A counted text of our own reads right for 0, 1 and many in both languages: it has plural
    // forms. "(s)" is left only in the texts whose words are fixed for every number.
    const QStringList fixedWords{QStringLiteral("Please select exactly %1 day(s)")};
    // A text containing "(s)" must have plural forms unless fixedWords lists it. Example: "%n
    // loading sheet(s) written" passes because it is numerus.
    for (const Message& m : used)
        EXPECT_TRUE(m.numerus || !m.source.contains(QLatin1String("(s)")) || fixedWords.contains(m.source))
            << "counted without plural forms: " << m.context.toStdString() << " \"" << m.source.toStdString() << "\"";
    const QHash<QString, Message> french = table(QStringLiteral("fr"));
    const QHash<QString, Message> english = table(QStringLiteral("en"));
    for (const Message& m : used) {
        // The lookup is by key, so the context and comment must match as well as the source text.
        const auto fr = french.constFind(m.key());
        EXPECT_TRUE(fr != french.constEnd() && fr->finished)
            << "missing French: " << m.context.toStdString() << " \"" << m.source.toStdString() << "\"";
        // English is looked up only for plural messages.
        if (m.numerus) {
            const auto en = english.constFind(m.key());
            EXPECT_TRUE(en != english.constEnd() && en->finished)
                << "missing English plural forms: " << m.context.toStdString() << " \""
                << m.source.toStdString() << "\"";
        }
    }
}

class FrenchTexts : public ::testing::Test {
protected:
    // The compiled French tables of the build, as the application installs them.
    void SetUp() override {
        // The test fails in SetUp unless the loaded tables report a count of at least two.
        _french = std::make_unique<LanguageTables>(QStringLiteral("fr"));
        ASSERT_GE(_french->count(), 2);
    }
    std::unique_ptr<LanguageTables> _french;
};

// Our own counted texts, in both languages, for none, one and several.
TEST(PluralTexts, ReadRightForNoneOneAndMany) {
    const struct {
        const char* language;
        int n;
        const char* text;
    } cases[] = {{"en", 0, "0 loading sheets written"},          {"en", 1, "1 loading sheet written"},
                 {"en", 3, "3 loading sheets written"},          {"fr", 0, "0 feuille de chargement écrite"},
                 {"fr", 1, "1 feuille de chargement écrite"},    {"fr", 3, "3 feuilles de chargement écrites"}};
    for (const auto& c : cases) {
        // Each case loads its language's tables only for its own iteration. English treats 0 as
        // plural ("0 loading sheets"); French treats it as singular ("0 feuille").
        const LanguageTables tables(QString::fromLatin1(c.language));
        ASSERT_TRUE(tables.loaded());
        EXPECT_EQ(QCoreApplication::translate("VanStockScreenContent", "%n loading sheet(s) written", nullptr, c.n),
                  QString::fromUtf8(c.text));
    }
}

TEST_F(FrenchTexts, SharedTableAndFailureRule) {
    using tournel::AppSharedLocalizations;
    // These texts are checked while the fixture's French tables are loaded.
    EXPECT_EQ(AppSharedLocalizations::visitFrequencyTimesPerWeek(3), QStringLiteral("3×/sem"));
    EXPECT_EQ(AppSharedLocalizations::dayLetters(),
              (QStringList{"L", "Ma", "Me", "J", "V", "S", "D"}));
    EXPECT_EQ(AppSharedLocalizations::retry(), QStringLiteral("Réessayer"));
    // An API error is shown with its code and message, while a network error gets the generic
    // "server unavailable" sentence.
    EXPECT_EQ(tournel::FailureRule::actionMessage(tournel::ApiException(503, QStringLiteral("busy"))),
              QStringLiteral("Erreur : ApiException: 503 - busy"));
    EXPECT_EQ(tournel::FailureRule::actionMessage(tournel::NetworkError(QStringLiteral("Connection refused"))),
              QStringLiteral("Le serveur est temporairement indisponible. Veuillez réessayer."));
}

} // namespace
