#!/usr/bin/env bash
# Packages what the build folder has built (no compiling): tournel_<version>_<arch>.deb in OUT.
#   package.sh BUILD_DIR OUT_DIR
set -euo pipefail
BUILD="$1"
OUT="$2"
rm -rf "$OUT"
mkdir -p "$OUT"
"${CPACK:-cpack}" --config "$BUILD/CPackConfig.cmake" -B "$OUT" -G DEB >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; exit 1; }
deb=$(ls "$OUT"/tournel_*.deb)
dpkg-deb -x "$deb" "$OUT/root"
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) kB"
dpkg-deb -f "$deb" Depends Recommends
