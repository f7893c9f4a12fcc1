#!/usr/bin/env bash
# A release build's configure step (nothing is compiled):
#   release_configure.sh refuses SOURCE_DIR WORK_DIR ENV_FILE
#     the step fails on an environment file with an address in clear, naming key and value;
#   release_configure.sh compiles-out SOURCE_DIR WORK_DIR ENV_FILE DEV_BUILD_DIR
#     with a good file it passes, and the development-only variables are compiled into the
#     development build only.
set -euo pipefail
MODE="$1"
SRC="$2"
WORK="$3"
ENV_FILE="$4"
rm -rf "$WORK"
mkdir -p "$WORK"
args=(-S "$SRC" -B "$WORK" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOURNEL_ENV_FILE="$ENV_FILE"
      -DTOURNEL_BUILD_TESTS=OFF -DTOURNEL_BUILD_BENCH=OFF -DTOURNEL_BUILD_DEVSERVER=OFF)
case "$MODE" in
  refuses)
    if "${CMAKE:-cmake}" "${args[@]}" >"$WORK.log" 2>&1; then
      echo "the release configure step accepted $ENV_FILE"; exit 1
    fi
    cat "$WORK.log"
    ;;
  compiles-out)
    DEV="$5"
    "${CMAKE:-cmake}" "${args[@]}" >"$WORK.log" 2>&1 || { cat "$WORK.log"; exit 1; }
    flag=TOURNEL_DEVELOPMENT_BUILD
    release=$(grep -c "$flag" "$WORK/compile_commands.json" || true)
    # Each entry gives its "command" just before its "file".
    dev=$(grep -B2 '"file": ".*DevelopmentSettings.cpp"' "$DEV/compile_commands.json" | grep -c "$flag" || true)
    grep -q '"file": ".*DevelopmentSettings.cpp"' "$WORK/compile_commands.json" ||
      { echo "the release build does not compile DevelopmentSettings.cpp"; exit 1; }
    if [[ "$release" != 0 ]]; then echo "the release build defines $flag"; exit 1; fi
    if [[ "$dev" == 0 ]]; then echo "the development build does not define $flag"; exit 1; fi
    echo "release build: $flag undefined; development build: defined"
    ;;
esac
rm -rf "$WORK"
