#!/usr/bin/env bash
# Rides every level on every vehicle under the autopilot and prints a table of the game seconds
# each took to the end point ("-" where it did not get there; its log names why).
#
#   tools/ride_matrix.sh [SEEDS...]        # default seed 1; logs in ${RIDE_LOGS:-/tmp/crashline_rides}
#
# Runs JOBS (default 4) rides at once.
set -u
cd "$(dirname "$0")/.."
seeds=("${@:-1}")
logs=${RIDE_LOGS:-/tmp/crashline_rides}
mkdir -p "$logs"
vehicles=(Bike Car FlyChair MotorBike)
ride() {
  local level=$1 vehicle=$2 seed=$3 logs=$4
  local name="$logs/L${level}_${vehicle}_s${seed}"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/crashline --headless --start "$level:$vehicle" --autopilot \
    --seed "$seed" --log - --save-dir "$name.save" >"$name.log" 2>&1
  rm -rf "$name.save"
}
export -f ride
for seed in "${seeds[@]}"; do for level in 1 2 3 4 5 6 7 8; do for vehicle in "${vehicles[@]}"; do
  echo "$level $vehicle $seed $logs"
done; done; done | xargs -P "${JOBS:-4}" -n 4 bash -c 'ride "$@"' _
for seed in "${seeds[@]}"; do
  printf 'seed %s\n%-6s' "$seed" level
  printf '%10s' "${vehicles[@]}"
  echo
  for level in 1 2 3 4 5 6 7 8; do
    printf '%-6s' "$level"
    for vehicle in "${vehicles[@]}"; do
      t=$(sed -n 's/.*reached the end point after \([0-9.]*\) s.*/\1/p' "$logs/L${level}_${vehicle}_s${seed}.log" | head -1)
      printf '%10s' "${t:--}"
    done
    echo
  done
done
