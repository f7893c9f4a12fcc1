#pragma once

// Generated slippy-map tiles: a land/sea-like background (La Réunion drawn as land), a grid and
// the tile's z/x/y written on it, so the map works without the internet.

#include <optional>
#include <string>

namespace tournel::devserver {

/// The 256×256 PNG of tile (z, x, y), or nothing when the address is outside the scheme.
std::optional<std::string> renderTile(int z, long long x, long long y);

} // namespace tournel::devserver
