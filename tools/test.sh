#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
if [ -f "$root/tools/fuzz.sh" ]; then
  bash "$root/tools/fuzz.sh"
fi
