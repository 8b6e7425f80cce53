#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build's tests (end-to-end
# included), the asset check, the sanitizer leg (unit tests under ASan and UBSan, build-asan/)
# and a short fuzzing run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
bash "$root/tools/check_assets.sh"
bash "$root/tools/sanitize.sh"
if [ -f "$root/tools/fuzz.sh" ]; then
  bash "$root/tools/fuzz.sh"
fi
