// One libFuzzer target per reader: TOURNEL_FUZZ_READER names the reader at compile time.

#include "FuzzReaders.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Some readers use Qt's text codecs and time zones: an application object for them.
    static QCoreApplication app(*argc, *argv);
    if (!tournel::fuzz::findReader(TOURNEL_FUZZ_READER)) {
        std::fprintf(stderr, "no reader named %s\n", TOURNEL_FUZZ_READER);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tournel::fuzz::Reader* reader = tournel::fuzz::findReader(TOURNEL_FUZZ_READER);
    reader->read(data, size);
    return 0;
}
