#!/usr/bin/env bash
# Builds the game and packs it as a Debian package, build/package/crashline_<version>_<arch>.deb,
# whose dependencies dpkg-shlibdeps reads from the libraries the binary links. Install it with
#   sudo apt install ./build/package/crashline_*.deb      and remove it with   sudo apt remove crashline
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target crashline
rm -rf "$root/build/package"
(cd "$root/build" && cpack --config CPackConfig.cmake -B "$root/build/package")
ls "$root"/build/package/*.deb
