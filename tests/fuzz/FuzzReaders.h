#pragma once

// The readers of outside input, each behind one entry that takes raw bytes: what the fuzz
// targets drive and what the corpus replay test runs in the normal build. A reader may refuse
// its input with its own error (a format error, an environment-file error); anything else
// escaping, a crash, a hang or a leak is a finding.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tournel::fuzz {

struct Reader {
    const char* name;  // also the corpus folder: tests/fuzz/corpus/<name>/
    void (*read)(const std::uint8_t* data, std::size_t size);
};

/// Every reader, in a fixed order.
const std::vector<Reader>& readers();

/// The reader of that name, or nullptr.
const Reader* findReader(const char* name);

/// The names of the writers that draw (the PDF loading sheet): they need a GUI application
/// and the planning feature, so they live apart (FuzzDrawing.h).
const std::vector<const char*>& drawingReaderNames();

} // namespace tournel::fuzz
