#!/usr/bin/env bash
# Installs every Debian package that building, testing, packaging and benchmarking Blotix need
# (qt6-tools-dev and qt6-l10n-tools build the translations and bring Qt Linguist;
# qt6-translations-l10n holds Qt's own; dpkg-dev and file let CPack find the package's
# dependencies; appstream, desktop-file-utils and groff-base check its desktop files and manual
# page; qt6ct and python3-pil let a test show the program under a dark palette and measure the
# contrast of its texts on the screen); with the argument "fuzz", also the compiler and runtime
# of the fuzzers (clang with libFuzzer).
# Idempotent: the package lists are refreshed only when something is missing.
set -euo pipefail

packages=(
  make cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core
  xvfb xdotool x11-utils openbox dbus-daemon at-spi2-core python3-pyatspi qt6ct python3-pil
  dpkg-dev file binutils python3 appstream desktop-file-utils groff-base
)
if [ "${1:-}" = fuzz ]; then
  packages=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
