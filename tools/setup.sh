#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game needs.
# Idempotent: prints nothing and touches nothing when all packages are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev nlohmann-json3-dev libstb-dev
  libpugixml-dev libunibreak-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl1 xvfb
  clang libclang-rt-14-dev
  sox lame libsox-fmt-mp3 fonttools fonts-wqy-microhei python3 python3-numpy
  librsvg2-bin desktop-file-utils appstream dpkg-dev fakeroot file
  default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
