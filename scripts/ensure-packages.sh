#!/usr/bin/env bash
# Installs the Debian packages the builds, tests and demo need, when they are missing.
# Usage: scripts/ensure-packages.sh [extra-package...]
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format
    libgtest-dev googletest libbenchmark-dev librapidxml-dev
    g++-mingw-w64-x86-64-posix
    wine wine64 xvfb xauth x11-utils imagemagick
    fldigi curl pulseaudio pulseaudio-utils xdotool
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
