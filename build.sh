#!/usr/bin/env bash
# One door to the build:
#   ./build.sh play [preset] [game options...]   build and play the default headless match
#   ./build.sh test [preset]                     build and run every test (default preset: default)
# Missing Debian packages are installed first (Tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"

action="${1:-test}"
shift || true
preset="default"
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  preset="$1"
  shift
fi

Tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

case "$action" in
  play)
    exec "build/$preset/Programs/KorvaneGame/KorvaneGame" "$@"
    ;;
  test)
    ctest --preset "$preset" "$@"
    ;;
  *)
    echo "usage: ./build.sh play|test [preset]" >&2
    exit 2
    ;;
esac
