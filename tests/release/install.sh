#!/usr/bin/env bash
# Installs the package made by package.sh as a user would (root only: CI runs as root on a
# throw-away machine), starts the installed program without a display, and proves the
# package's dependencies complete: every shared object the program loads while drawing a
# screen, and every Qt QML module its views import, belongs to a package in the dependency
# closure of the installed package.
#   install.sh OUT_DIR SOURCE_DIR
set -euo pipefail
OUT="$1"
SRC="$2"
if [[ $(id -u) -ne 0 ]]; then
  echo "Package.Install skipped: installing a package needs root (CI runs the suite as root)"
  exit 77
fi
deb=$(ls "$OUT"/tournel_*.deb)
version=$(dpkg-deb -f "$deb" Version)

export DEBIAN_FRONTEND=noninteractive
# Another apt may run on this machine: wait for its lock instead of failing.
apt-get install -y -q --reinstall --allow-downgrades --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "$deb" >"$OUT/apt.log" 2>&1 || { cat "$OUT/apt.log"; exit 1; }
[[ "$(dpkg-query -W -f='${Version}' tournel)" == "$version" ]] || { echo "tournel $version is not installed"; exit 1; }
[[ -x /usr/bin/tournel ]] || { echo "no /usr/bin/tournel"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/tournel --version)
[[ "$printed" == "Tournel $version" ]] || { echo "--version printed: $printed"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/tournel --help | grep -q -- "--screenshot <file>" ||
  { echo "--help lists no screenshot option"; exit 1; }

# The about screen, offscreen, with every shared object the program loads recorded.
TOURNEL_PROFILE_DIR="$work/profile" TOURNEL_SECRET_BACKEND=file QT_QPA_PLATFORM=offscreen \
  QT_QUICK_BACKEND=software LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" \
  timeout 120 /usr/bin/tournel --screenshot "$work/about.png" --route /about >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; exit 1; }
[[ -s "$work/about.png" ]] || { echo "no screenshot"; cat "$work/run.log"; exit 1; }
echo "installed tournel $version: --version, --help and the about screen work"

# The packages the installed one depends on, directly or not.
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances tournel | grep -v '^ ' | tr -d '<>' | sort -u >"$work/closure"

owner() {  # the package that holds a file (merged /usr: the file may be known under /lib)
  local p="$1" alt
  for alt in "$p" "$(realpath "$p")" "${p#/usr}" "/usr${p}"; do
    dpkg-query -S "$alt" 2>/dev/null | head -1 | cut -d: -f1 && return 0
  done
  echo "?$p"
}

missing=0
check() {  # what package
  local pkg="$2"
  if [[ "$pkg" == \?* ]]; then
    echo "no package holds $1 (${pkg#?})"; missing=1
  elif ! grep -qx "$pkg" "$work/closure"; then
    echo "$1 comes from $pkg, which the package does not depend on"; missing=1
  fi
}
loaded=$(grep -h 'calling init: ' "$work"/ld.* | sed 's/.*calling init: //' | sort -u)
for lib in $loaded; do
  check "$lib" "$(owner "$lib")"
done
qml="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/qt6/qml"
imports=$(grep -rhoE '^import (Qt[A-Za-z.]+)' "$SRC/src" --include='*.qml' | awk '{print $2}' | sort -u)
for module in $imports; do
  dir="$qml/${module//.//}"
  [[ -f "$dir/qmldir" ]] || { echo "QML module $module is not installed ($dir)"; missing=1; continue; }
  check "QML module $module" "$(owner "$dir/qmldir")"
done
[[ $missing -eq 0 ]] || exit 1
echo "dependencies complete: $(wc -w <<<"$loaded") shared objects loaded, $(wc -w <<<"$imports") Qt QML modules imported"
