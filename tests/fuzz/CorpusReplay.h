#pragma once

// Replays the kept corpus of each reader (tests/fuzz/corpus/<reader>/): every input must be read
// or refused cleanly. Returns how many inputs were replayed.

#include "BuildPaths.h"
#include "FuzzReaders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace tournel::fuzz {

inline int replayCorpus(const std::vector<Reader>& readers) {
    const QDir corpus(tournel::test::sourceDir() + QStringLiteral("/tests/fuzz/corpus"));
    int replayed = 0;
    for (const Reader& reader : readers) {
        const QDir folder(corpus.filePath(QString::fromLatin1(reader.name)));
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QByteArray input = file.readAll();
            SCOPED_TRACE(file.fileName().toStdString());
            EXPECT_NO_THROW(reader.read(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                        static_cast<std::size_t>(input.size())));
            ++replayed;
        }
    }
    return replayed;
}

} // namespace tournel::fuzz
