#!/usr/bin/env bash
# One door to the build:
#   ./build.sh play [preset] [game options...]   build the game program and play the default headless match
#   ./build.sh test [preset]                     build and run every test (default preset: default)
# Missing Debian packages are installed first (Tools/install-deps.sh). While
# playing, the build's own output goes to standard error, so standard output
# carries only what the game prints.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: ./build.sh play [preset] [game options...]" >&2
  echo "       ./build.sh test [preset]" >&2
  echo "presets: default, asan, fuzz, shipping" >&2
}

action="${1:-test}"
shift || true
preset="default"
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  preset="$1"
  shift
fi

case "$action" in
  play|test) ;;
  *)
    usage
    exit 2
    ;;
esac

case "$action" in
  play)
    {
      Tools/install-deps.sh "$preset"
      cmake --preset "$preset" >/dev/null
      cmake --build --preset "$preset" --target KorvaneGame
    } >&2
    exec "build/$preset/Programs/KorvaneGame/KorvaneGame" "$@"
    ;;
  test)
    Tools/install-deps.sh "$preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" "$@"
    ;;
esac
