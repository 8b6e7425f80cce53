#!/bin/sh
# Frame-time benchmark of real rides: the autopilot rides a level from the start with the in-game
# form over it (the HUD a player sees), at 1280x720 on Mesa's software rasteriser through SDL's
# offscreen driver, pinned to two cores. Prints the binary's summary line (median and 99th
# percentile of the per-frame wall time) for each ride and leaves every frame's time in the
# output folder.
#
#   bench/ride_frames.sh [BUILD_DIR] [LEVEL ...]      (default: build, levels 1, 6 and 8)
#
# VEHICLES (default "MotorBike Bike"), FRAMES (default 1800: 30 s of game time), CORES (default
# 0,1), OUT (default /tmp/crashline-ride-frames) and ASSETS (default: the binary's own) change
# the run; LP_NUM_THREADS defaults to 2, one rasteriser thread a core.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ $# -gt 0 ] && shift
levels=${*:-1 6 8}
vehicles=${VEHICLES:-MotorBike Bike}
frames=${FRAMES:-1800}
cores=${CORES:-0,1}
out=${OUT:-/tmp/crashline-ride-frames}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2}
for level in $levels; do
  for vehicle in $vehicles; do
    name="level$level-$vehicle"
    rm -rf "$out/$name.save"
    taskset -c "$cores" "$build/crashline" --start "$level:$vehicle" --autopilot --frames "$frames" --seed 1 ${ASSETS:+--assets "$ASSETS"} \
      --save-dir "$out/$name.save" --frame-times "$out/$name.txt" --log "$out/$name.log"
    printf 'level %s %s: %s\n' "$level" "$vehicle" "$(grep 'Frame times' "$out/$name.log" | sed 's/^INFO //')"
  done
done
