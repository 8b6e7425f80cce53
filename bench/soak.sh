#!/usr/bin/env bash
# Memory soak: rides level 1 on the motorbike and restarts it through the pause form RIDES times,
# sampling the game's resident memory, and prints the RSS once the first ride runs and at the
# end. Headless by default; WINDOWED=1 runs under the offscreen video driver in real time.
#
#   bench/soak.sh [RIDES]        (default 200; e.g. WINDOWED=1 bench/soak.sh 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rides="${1:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{
  echo 'after "最远关卡1" +0.5 press MenuForm.OnCommonButtonClick'
  echo '+0.5 press LevelItem 1'
  echo '+0.5 press VehicleItem MotorBike'
  echo 'after "摩托车操控UI" +1 press GameForm.Pause'
  echo '+0.2 press PauseForm.OnRestartClick'
  for _ in $(seq 2 "$rides"); do
    echo '+1 press GameForm.Pause'
    echo '+0.2 press PauseForm.OnRestartClick'
  done
  echo '+1 quit'
} >"$work/soak.txt"

mode=(--headless)
[ "${WINDOWED:-0}" = 1 ] && mode=()
SDL_VIDEODRIVER="${WINDOWED:+offscreen}" SDL_AUDIODRIVER=dummy "$root/build/crashline" "${mode[@]}" \
  --native-video fail --seed 1 --seconds $((rides * 2 + 60)) --save-dir "$work/save" --log "$work/log" \
  --script "$work/soak.txt" &
pid=$!
start=""
last=""
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$rss" ]; then
    last=$rss
    [ -z "$start" ] && grep -q "摩托车操控UI" "$work/log" 2>/dev/null && start=$rss
  fi
  sleep 0.2
done
wait "$pid" || true
restarts=$(grep -c "PauseForm/Panel/RestartButton" "$work/log" || true)
echo "soak: ${rides} rides asked, ${restarts} restarts logged; RSS at the first ride $((start / 1024)) MB, at the end $((last / 1024)) MB (grew $(((last - start) / 1024)) MB)"
