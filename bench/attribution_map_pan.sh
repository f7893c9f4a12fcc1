#!/usr/bin/env bash
# Frame times of a pan across the client map (demo plan and 5000 clients) with the software
# renderer offscreen and with the default renderer under Xvfb, and the tile requests of a
# second identical pan. Needs the dev build of the tests (scripts/test builds it).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="$ROOT/build/dev/tests/tournel_tests_unit_gui"
echo "== software renderer, offscreen"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software TZ=UTC "$BIN" --gtest_filter='ClientMapPan.*' 2>&1 | grep '^\[pan\]'
echo "== default renderer, Xvfb"
QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=rhi TZ=UTC xvfb-run -a -s "-screen 0 1400x1000x24" \
  "$BIN" --gtest_filter='ClientMapPan.*' 2>&1 | grep '^\[pan\]'
