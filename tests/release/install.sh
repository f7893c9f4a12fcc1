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
deb=$(realpath "$OUT"/tournel_*.deb)  # apt-get takes a path, not a name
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

loaded=$(grep -h 'calling init: ' "$work"/ld.* | sed 's/.*calling init: //' | sort -u)
qml="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/qt6/qml"
imports=$(grep -rhoE '^import (Qt[A-Za-z.]+)' "$SRC/src" --include='*.qml' | awk '{print $2}' | sort -u)

# Each file under the names dpkg may know it by (merged /usr: /lib and /usr/lib are one), all
# looked up in one query: "package:arch: /path" per file found.
forms() { local p="$1"; printf '%s\n%s\n%s\n%s\n' "$p" "$(realpath "$p")" "${p#/usr}" "/usr${p}"; }
{
  for lib in $loaded; do forms "$lib"; done
  for module in $imports; do forms "$qml/${module//.//}/qmldir"; done
} | sort -u >"$work/paths"
xargs -a "$work/paths" -d '\n' dpkg-query -S 2>/dev/null | sed 's/^\([^:]*\)[^ ]* \(.*\)$/\2 \1/' >"$work/owners" || true
owner() {
  local p="$1" alt pkg
  while read -r alt; do
    pkg=$(awk -v f="$alt" '$1 == f {print $2; exit}' "$work/owners")
    [[ -n "$pkg" ]] && { echo "$pkg"; return; }
  done < <(forms "$p")
  echo "?"
}

missing=0
check() {  # what file
  local pkg
  pkg=$(owner "$2")
  if [[ "$pkg" == "?" ]]; then
    echo "no package holds $1 ($2)"; missing=1
  elif ! grep -qx "$pkg" "$work/closure"; then
    echo "$1 comes from $pkg, which the package does not depend on"; missing=1
  fi
}
for lib in $loaded; do
  check "$lib" "$lib"
done
for module in $imports; do
  dir="$qml/${module//.//}"
  [[ -f "$dir/qmldir" ]] || { echo "QML module $module is not installed ($dir)"; missing=1; continue; }
  check "QML module $module" "$dir/qmldir"
done
[[ $missing -eq 0 ]] || exit 1
echo "dependencies complete: $(wc -w <<<"$loaded") shared objects loaded, $(wc -w <<<"$imports") Qt QML modules imported"
