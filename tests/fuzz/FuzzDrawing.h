#pragma once

// The writers that draw: the loading sheet's PDF, made from any operator, client and item text.
// They need a GUI application (fonts) and the planning feature, so their fuzz targets and
// their corpus replay are built apart from the readers'.

#include "FuzzReaders.h"

namespace tournel::fuzz {

/// Every drawing writer, in the order of drawingReaderNames().
const std::vector<Reader>& drawingReaders();

} // namespace tournel::fuzz
