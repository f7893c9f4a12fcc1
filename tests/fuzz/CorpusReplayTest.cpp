// The fuzzing corpus replayed through every reader in the normal build: each input that once
// crashed, hung or leaked (and the seeds kept beside them) must now be read or refused cleanly.

#include "BuildPaths.h"
#include "FuzzReaders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tournel::fuzz;
using tournel::test::sourceDir;

namespace {

TEST(FuzzCorpus, EveryReaderReadsOrRefusesEveryKeptInput) {
    const QDir corpus(sourceDir() + QStringLiteral("/tests/fuzz/corpus"));
    int replayed = 0;
    for (const Reader& reader : readers()) {
        const QDir folder(corpus.filePath(QString::fromLatin1(reader.name)));
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QByteArray input = file.readAll();
            SCOPED_TRACE(file.fileName().toStdString());
            EXPECT_NO_THROW(reader.read(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                        static_cast<std::size_t>(input.size())));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no corpus under " << corpus.path().toStdString();
}

TEST(FuzzCorpus, EveryCorpusFolderNamesAReader) {
    const QDir corpus(sourceDir() + QStringLiteral("/tests/fuzz/corpus"));
    for (const QString& folder : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_NE(findReader(folder.toLatin1().constData()), nullptr) << folder.toStdString();
}

} // namespace
