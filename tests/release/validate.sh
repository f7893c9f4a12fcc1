#!/usr/bin/env bash
# Runs one validator on the package made by package.sh in OUT.
#   validate.sh desktop|appstream|lintian OUT_DIR APP_ID
set -euo pipefail
WHAT="$1"
OUT="$2"
APP_ID="$3"
ROOT="$OUT/root"
case "$WHAT" in
  desktop)
    desktop-file-validate "$ROOT/usr/share/applications/$APP_ID.desktop"
    echo "desktop entry valid"
    ;;
  appstream)
    # --no-net: the screenshots are web addresses of the site, not fetched here.
    appstreamcli validate --no-net --pedantic --explain --strict "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml"
    ;;
  lintian)
    # Errors fail; the warnings left are shown (and listed in the README's Install section).
    lintian --fail-on error --display-level ">=warning" --tag-display-limit 0 "$OUT"/tournel_*.deb
    echo "lintian: no error"
    ;;
  *)
    echo "validate.sh: unknown validator $WHAT" >&2
    exit 2
    ;;
esac
