#!/usr/bin/env bash
# Installs the Debian packages the build of a preset needs, when any is missing:
#   Tools/install-deps.sh [preset]   (default: default)
# As root it runs apt-get itself; otherwise it prints the line to run and stops.
set -euo pipefail

preset="${1:-default}"

packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev
          libbenchmark-dev libexpat1-dev libhidapi-dev pkg-config)
# Only the fuzz preset builds with clang and its libFuzzer runtime.
if [ "$preset" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

command -v python3 >/dev/null 2>&1 || missing+=(python3)

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
