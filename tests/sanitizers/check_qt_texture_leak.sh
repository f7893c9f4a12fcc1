#!/usr/bin/env bash
# check_qt_texture_leak.sh PROBE SUPPRESSIONS
#
# Shows, with a program that holds none of our code, that the texture leak lsan.supp hides is
# Qt's own, that the suppressions hide it, and that a leak of ours still fails the run.
set -uo pipefail
probe="$1"
supp="$2"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# Whole allocation stacks, as the test programs that draw with Qt Quick run (tests/CMakeLists.txt):
# the rule names a frame deep in Qt.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0"
fail() { echo "FAIL: $*"; cat "$out"; exit 1; }

# 1. Without suppressions, Qt alone leaks its image textures.
LSAN_OPTIONS="exitcode=86" "$probe" >"$out" 2>&1
code=$?
[[ $code == 86 ]] || fail "Qt's software renderer no longer leaks its textures (exit $code): drop its rule from lsan.supp"
grep -q "QSGTexture::QSGTexture" "$out" || fail "the leak without suppressions is not Qt's texture"

# 2. With the suppressions, the same program is clean.
LSAN_OPTIONS="exitcode=86:suppressions=$supp" "$probe" >"$out" 2>&1
code=$?
[[ $code == 0 ]] || fail "the suppressions do not hide Qt's texture leak (exit $code)"

# 3. A leak of ours still fails the run, with its exact size.
LSAN_OPTIONS="exitcode=86:suppressions=$supp" "$probe" own >"$out" 2>&1
code=$?
[[ $code == 86 ]] || fail "the suppressions hide a leak of ours (exit $code)"
grep -q "Direct leak of 123 byte(s) in 1 object(s)" "$out" || fail "our own leak is not reported on its own"
grep -q "SUMMARY: AddressSanitizer: 123 byte(s) leaked in 1 allocation(s)" "$out" \
  || fail "something besides our own leak is reported"
# 4. So does a texture of ours, made the way our map layers make theirs.
LSAN_OPTIONS="exitcode=86:suppressions=$supp" "$probe" own-texture >"$out" 2>&1
code=$?
[[ $code == 86 ]] || fail "the suppressions hide a texture of ours (exit $code)"
grep -q "QSGTexture::QSGTexture" "$out" || fail "our own texture is not reported"

echo "Qt's texture leak reproduced without our code, suppressed, and our own leak still reported"
