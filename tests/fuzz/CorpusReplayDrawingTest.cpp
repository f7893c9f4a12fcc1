// The kept corpus of the writers that draw (the loading sheet's PDF), replayed in the normal
// build with a GUI application: each input must still make a sheet.

#include "CorpusReplay.h"
#include "FuzzDrawing.h"

using namespace tournel::fuzz;

namespace {

TEST(FuzzCorpusDrawing, EveryDrawingWriterWritesEveryKeptInput) {
    EXPECT_GT(replayCorpus(drawingReaders()), 0) << "no corpus under tests/fuzz/corpus";
}

} // namespace
