# Shared settings of the build scripts (sourced, not run).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tournel-ccache}"
export CCACHE_BASEDIR="$ROOT"
# Clones in other folders (CI, worktrees) share the cache: paths are taken relative to ROOT.
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# rcc writes each file's modification time into the generated resource sources; a fresh clone
# has new times, so those objects would never come from the cache. One fixed date for all.
export QT_RCC_SOURCE_DATE_OVERRIDE=1700000000
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

configure() {  # configure PRESET [extra cmake args]
  local preset="$1"; shift
  if [[ ! -f "$ROOT/build/$preset/build.ninja" ]]; then
    cmake -S "$ROOT" --preset "$preset" "$@" >/dev/null
  else
    cmake -S "$ROOT" -B "$ROOT/build/$preset" "$@" >/dev/null
  fi
}
