// One libFuzzer target per reader: TOURNEL_FUZZ_READER names the reader at compile time;
// TOURNEL_FUZZ_DRAWING marks a writer that draws (it gets a GUI application, offscreen).

#include "FuzzReaders.h"

#ifdef TOURNEL_FUZZ_DRAWING
#include "FuzzDrawing.h"
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const tournel::fuzz::Reader* target() {
#ifdef TOURNEL_FUZZ_DRAWING
    for (const tournel::fuzz::Reader& r : tournel::fuzz::drawingReaders())
        if (std::strcmp(r.name, TOURNEL_FUZZ_READER) == 0)
            return &r;
    return nullptr;
#else
    return tournel::fuzz::findReader(TOURNEL_FUZZ_READER);
#endif
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Some readers use Qt's text codecs and time zones, the drawing ones its fonts: an
    // application object for them.
#ifdef TOURNEL_FUZZ_DRAWING
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
#else
    static QCoreApplication app(*argc, *argv);
#endif
    if (!target()) {
        std::fprintf(stderr, "no reader named %s\n", TOURNEL_FUZZ_READER);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tournel::fuzz::Reader* reader = target();
    reader->read(data, size);
    return 0;
}
