#!/bin/sh
# Frame-time benchmark of the `crashline` binary: the course flight of a level (the game camera
# following a rider along the course, the level's hazards armed and its physics running) at
# 1280x720 on Mesa's software rasteriser through SDL's offscreen driver, pinned to two cores.
# Prints the binary's summary line (median and 99th percentile of the per-frame wall time) and
# leaves every frame's time in the output folder.
#
#   bench/frame_times.sh [BUILD_DIR] [LEVEL ...]      (default: build-gfx, levels 1 to 8)
#
# FRAMES (default 1800: 30 s of game time), CORES (default 0,1) and OUT (default
# /tmp/crashline-frame-times) change the run; LP_NUM_THREADS defaults to 2, one rasteriser thread
# a core.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-gfx}
[ $# -gt 0 ] && shift
levels=${*:-1 2 3 4 5 6 7 8}
frames=${FRAMES:-1800}
cores=${CORES:-0,1}
out=${OUT:-/tmp/crashline-frame-times}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2}
for level in $levels; do
  taskset -c "$cores" "$build/crashline" --fly-level "$level" --frames "$frames" --seed 1 \
    --frame-times "$out/level$level.txt" --log "$out/level$level.log"
  printf 'level %s: %s\n' "$level" "$(grep 'Frame times' "$out/level$level.log" | sed 's/^INFO //')"
done
