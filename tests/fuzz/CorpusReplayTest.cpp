// The fuzzing corpus replayed through every reader in the normal build: each input that once
// crashed, hung or leaked (and the seeds kept beside them) must now be read or refused cleanly.

#include "CorpusReplay.h"

#include <algorithm>

using namespace tournel::fuzz;
using tournel::test::sourceDir;

namespace {

TEST(FuzzCorpus, EveryReaderReadsOrRefusesEveryKeptInput) {
    EXPECT_GT(replayCorpus(readers()), 0) << "no corpus under tests/fuzz/corpus";
}

TEST(FuzzCorpus, EveryCorpusFolderNamesAReader) {
    const QDir corpus(sourceDir() + QStringLiteral("/tests/fuzz/corpus"));
    for (const QString& folder : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray name = folder.toLatin1();
        const auto& drawing = drawingReaderNames();
        const bool drawn = std::any_of(drawing.begin(), drawing.end(),
                                       [&](const char* n) { return name == n; });
        EXPECT_TRUE(findReader(name.constData()) || drawn) << folder.toStdString();
    }
}

} // namespace
