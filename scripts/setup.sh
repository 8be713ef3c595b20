#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsodium-dev libcpp-httplib-dev
  libsqlite3-dev libasio-dev libcli11-dev zlib1g-dev
  libsdl2-dev libx11-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev xvfb xauth
  # The Japanese font, then the fallbacks for any name a player can have: other scripts,
  # symbols and emoji, every kanji, the rest of Unicode.
  fonts-ipaexfont-gothic fonts-dejavu-core fonts-symbola fonts-hanazono fonts-unifont
  clang-14 libclang-rt-14-dev
  # CI's checks: the include direction and the format.
  python3 clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
