#!/usr/bin/env bash
# Generates the game's sound effects, form sounds and music procedurally with sox and lame, into
# the asset folders the game's code reads:
#   Assets/GameMain/Sounds/<name>.ogg        sound effects (names from DataTables/Sound.txt)
#   Assets/GameMain/UI/UISounds/<name>.ogg   form sounds   (DataTables/UISound.txt)
#   Assets/GameMain/Music/<name>.mp3         music loops   (DataTables/Music.txt)
# Everything is mono 22.05 kHz and small; random noise is seeded (sox -R), so a rerun writes
# the same sounds. Usage: tools/make_sounds.sh [--out DIR]   (writes under DIR/Assets/ instead)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
assets="$root/Assets"
[ "${1:-}" != "--out" ] || assets="${2:?make_sounds: --out needs a folder}/Assets"
sounds="$assets/GameMain/Sounds"
ui_sounds="$assets/GameMain/UI/UISounds"
music="$assets/GameMain/Music"
mkdir -p "$sounds" "$ui_sounds" "$music"

rate=22050
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sx() { sox -R -V1 "$@"; }
calc() { awk "BEGIN { print $1 }"; }
# gen OUT LENGTH SYNTH-AND-EFFECTS...: a mono clip made from nothing.
gen() { local out="$1" len="$2"; shift 2; sx -n -r "$rate" -c 1 "$out" synth "$len" "$@"; }
# mixdown OUT IN...: the inputs averaged (no clipping; finish normalises), then the effects after "--".
mixdown() {
  local out="$1"; shift
  local inputs=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do inputs+=("$1"); shift; done
  [ $# -gt 0 ] && shift && effects=("$@")
  sx -m "${inputs[@]}" "$out" "${effects[@]}"
}
# finish IN OUT PEAK_DB: normalised to the peak and encoded (.ogg Vorbis quality 4, .mp3 VBR).
finish() {
  local in="$1" out="$2" peak="$3"
  case "$out" in
    *.ogg) sx "$in" -C 4 "$out" gain -n "$peak" ;;
    *.mp3)
      sx "$in" "$work/final.wav" gain -n "$peak"
      lame --quiet -m m -V 6 "$work/final.wav" "$out" ;;
  esac
}

# ---- Sound effects ---------------------------------------------------------------------------

click() {  # a bright tick with a short tonal body
  gen "$work/tick.wav" 0.012 whitenoise gain -6 highpass 2500 fade 0 0.012 0.010
  gen "$work/body.wav" 0.07 sine 1500-950 fade l 0.002 0.07 0.065
  mixdown "$work/click.wav" "$work/tick.wav" "$work/body.wav"
  finish "$work/click.wav" "$sounds/button_click.ogg" -1
}

ui_click() {  # softer and rounder than the button click: a wooden pop
  gen "$work/pop.wav" 0.06 sine 950-560 fade l 0.002 0.06 0.055
  gen "$work/pop_air.wav" 0.008 pinknoise gain -6 lowpass 3000 fade 0 0.008 0.006
  mixdown "$work/ui.wav" "$work/pop.wav" "$work/pop_air.wav"
  finish "$work/ui.wav" "$ui_sounds/ui_click.ogg" -2
}

bell() {  # bell OUT SEMITONES-FROM-A4 DELAY: a chime note whose upper partials die first
  local out="$1" semi="$2" delay="$3"
  gen "$work/bell_1.wav" 1.0 sine "%$semi" fade l 0.003 1.0 0.97
  gen "$work/bell_2.wav" 1.0 sine "%$((semi + 12))" fade l 0.002 0.6 0.58 pad 0 0.4 vol 0.45
  gen "$work/bell_3.wav" 1.0 sine "%$((semi + 19))" fade l 0.001 0.3 0.29 pad 0 0.7 vol 0.25
  mixdown "$out" "$work/bell_1.wav" "$work/bell_2.wav" "$work/bell_3.wav" -- pad "$delay"
}

checkpoint() {  # two rising chime notes, E5 then B5
  bell "$work/b1.wav" 7 0
  bell "$work/b2.wav" 14 0.12
  mixdown "$work/chime.wav" "$work/b1.wav" "$work/b2.wav" -- pad 0 0.3 reverb 35 50 60 trim 0 1.25 fade 0 1.25 0.2
  finish "$work/chime.wav" "$sounds/checkpoint.ogg" -1
}

brass() {  # brass OUT SEMITONES-FROM-A4 LENGTH: a bright horn-like note
  local out="$1" semi="$2" len="$3"
  gen "$out" "$len" sawtooth "%$semi" synth "$len" sawtooth mix "%$((semi + 12))" \
    gain -6 lowpass 2600 overdrive 6 gain -6 fade q 0.015 "$len" 0.05
}

level_win() {  # a rising arpeggio, G4 C5 E5 G5, into a held C major chord with a shimmer
  local parts=()
  for semi in -2 3 7 10; do brass "$work/n$semi.wav" "$semi" 0.14; parts+=("$work/n$semi.wav"); done
  sx "${parts[@]}" "$work/arp.wav"
  for semi in 3 7 10 15; do brass "$work/c$semi.wav" "$semi" 1.5; done
  mixdown "$work/chord.wav" "$work/c3.wav" "$work/c7.wav" "$work/c10.wav" "$work/c15.wav" -- tremolo 6 20 fade 0 1.5 0.9
  sx "$work/arp.wav" "$work/chord.wav" "$work/fanfare.wav" gain -6 pad 0 0.5 reverb 40 50 70
  sx "$work/fanfare.wav" "$work/fanfare_cut.wav" trim 0 2.4 fade 0 2.4 0.3
  finish "$work/fanfare_cut.wav" "$sounds/level_win.ogg" -1
}

trombone() {  # trombone OUT SEMITONES-FROM-A4 LENGTH: a muted, falling "wah"
  local out="$1" semi="$2" len="$3"
  gen "$out" "$len" sawtooth "%$semi" lowpass 900 lowpass 1400 fade q 0.04 "$len" 0.12
}

run_lost() {  # four falling notes, the last one long and wobbling
  trombone "$work/t1.wav" -2 0.34
  trombone "$work/t2.wav" -3 0.34
  trombone "$work/t3.wav" -4 0.34
  trombone "$work/t4.wav" -5 1.0
  sx "$work/t4.wav" "$work/t4w.wav" tremolo 5.5 45
  sx "$work/t1.wav" "$work/t2.wav" "$work/t3.wav" "$work/t4w.wav" "$work/sting.wav" pad 0 0.3 reverb 25 50 50 trim 0 2.1 fade 0 2.1 0.25
  finish "$work/sting.wav" "$sounds/run_lost.ogg" -1
}

explosion() {  # a deep thump, a rumbling body and a crackle on top
  gen "$work/thump.wav" 0.5 sine 95-28 fade l 0.002 0.5 0.45
  gen "$work/rumble.wav" 2.0 brownnoise gain -6 lowpass 700 lowpass 900 fade l 0.004 2.0 1.9
  gen "$work/crackle.wav" 0.35 whitenoise gain -6 highpass 1500 fade l 0.001 0.35 0.33
  mixdown "$work/boom.wav" "$work/thump.wav" "$work/rumble.wav" "$work/crackle.wav" -- overdrive 10 reverb 30 50 40 trim 0 2.0 fade 0 2.0 0.4
  finish "$work/boom.wav" "$sounds/explosion.ogg" -0.5
}

blade_hit() {  # a swish, a dull hit and a metallic ring
  gen "$work/swish.wav" 0.22 whitenoise gain -6 highpass 2500 lowpass 9000 fade p 0.12 0.22 0.1
  gen "$work/hit.wav" 0.12 sine 190-80 fade l 0.001 0.12 0.11 pad 0.1
  gen "$work/ring.wav" 0.6 sine 2900 synth 0.6 sine mix 4130 synth 0.6 sine mix 6170 fade l 0.001 0.6 0.58 pad 0.1
  mixdown "$work/blade.wav" "$work/swish.wav" "$work/hit.wav" "$work/ring.wav" -- trim 0 0.7 fade 0 0.7 0.1
  finish "$work/blade.wav" "$sounds/blade_hit.ogg" -1
}

chair_jet() {  # a rocket burst: roaring noise, a low rumble and a rising whistle
  gen "$work/roar.wav" 1.6 pinknoise gain -6 lowpass 2400 tremolo 31 25 fade q 0.15 1.6 0.6
  gen "$work/low.wav" 1.6 brownnoise gain -6 lowpass 220 fade q 0.1 1.6 0.6
  gen "$work/whistle.wav" 1.6 sine 420-880 fade q 0.3 1.6 0.8 vol 0.12
  mixdown "$work/jet.wav" "$work/roar.wav" "$work/low.wav" "$work/whistle.wav"
  finish "$work/jet.wav" "$sounds/chair_jet.ogg" -1
}

vehicle_show() {  # a rising whoosh that lands on a bright note
  gen "$work/rise.wav" 0.5 sawtooth 220-880 lowpass 1800 fade q 0.1 0.5 0.15 vol 0.5
  gen "$work/air.wav" 0.5 pinknoise gain -6 highpass 800 fade q 0.35 0.5 0.15 vol 0.4
  gen "$work/ding.wav" 0.5 pluck %15 synth 0.5 pluck mix %22 fade l 0.002 0.5 0.45 pad 0.42
  mixdown "$work/show.wav" "$work/rise.wav" "$work/air.wav" "$work/ding.wav" -- pad 0 0.2 reverb 25 trim 0 0.95 fade 0 0.95 0.15
  finish "$work/show.wav" "$sounds/vehicle_show.ogg" -2
}

bike_ride() {  # tyre hum and the freewheel's ticking, seamless at both ends
  gen "$work/tyre.wav" 1.5 brownnoise gain -6 lowpass 380 tremolo 2 30 vol 0.6
  gen "$work/ticks.wav" 1.5 whitenoise gain -6 highpass 3500 synth 1.5 square amod 14 0 0 8 vol 0.35
  mixdown "$work/ride.wav" "$work/tyre.wav" "$work/ticks.wav" -- fade 0.02 1.5 0.02
  finish "$work/ride.wav" "$sounds/bike_ride.ogg" -4
}

motorbike_boost() {  # an engine revving up: a buzzing sawtooth sweep over exhaust noise
  gen "$work/engine.wav" 0.9 sawtooth 70-160 synth 0.9 square mix 35-80 gain -6 overdrive 18 gain -8 lowpass 1700 tremolo 28 35
  gen "$work/exhaust.wav" 0.9 pinknoise gain -6 lowpass 1200 vol 0.4
  mixdown "$work/boost.wav" "$work/engine.wav" "$work/exhaust.wav" -- fade q 0.04 0.9 0.3
  finish "$work/boost.wav" "$sounds/motorbike_boost.ogg" -2
}

# ---- Music -----------------------------------------------------------------------------------
# A track is a string of NOTE:BEATS tokens (NOTE in semitones from A4, or r for a rest), made
# with one instrument; a piece is its tracks summed at their levels.

instrument() {  # instrument NAME OUT SEMITONES SECONDS
  local name="$1" out="$2" semi="$3" len="$4"
  case "$name" in
    pluck) gen "$out" "$len" pluck "%$semi" fade l 0.002 "$len" "$len" ;;
    bell)  gen "$out" "$len" pluck "%$semi" synth "$len" sine mix "%$((semi + 12))" fade l 0.002 "$len" "$len" ;;
    bass)  gen "$out" "$len" triangle "%$semi" synth "$len" sine mix "%$semi" lowpass 600 fade q 0.005 "$len" 0.06 ;;
    pad)   gen "$out" "$len" square "%$semi" lowpass 1100 fade h 0.08 "$len" 0.2 ;;
    kick)  gen "$out" "$len" sine 130-40 fade l 0.001 "$len" "$len" ;;
    snare) gen "$out" "$len" whitenoise gain -6 highpass 1200 synth "$len" sine mix 190 fade l 0.001 "$len" "$len" ;;
    hat)   gen "$out" "$len" whitenoise gain -6 highpass 7000 fade l 0 0.04 0.035 pad 0 "$(calc "$len - 0.04")" ;;
  esac
}

track() {  # track INSTRUMENT BEAT_SECONDS OUT TOKENS...
  local name="$1" beat="$2" out="$3"; shift 3
  local parts=() i=0
  for token in "$@"; do
    local note="${token%%:*}" beats="${token##*:}"
    local len; len="$(calc "$beats * $beat")"
    local part="$work/${name}_$((i++)).wav"
    if [ "$note" = r ]; then
      sx -n -r "$rate" -c 1 "$part" trim 0 "$len"
    else
      instrument "$name" "$part" "$note" "$len"
    fi
    parts+=("$part")
  done
  sx "${parts[@]}" "$out"
}

chords() {  # chords BEAT_SECONDS OUT BEATS "A B C"...: held triads, one per token
  local beat="$1" out="$2" beats="$3"; shift 3
  local bars=() i=0
  for chord in "$@"; do
    local voices=() j=0
    for semi in $chord; do
      instrument pad "$work/chord_${i}_$j.wav" "$semi" "$(calc "$beats * $beat")"
      voices+=("$work/chord_${i}_$((j++)).wav")
    done
    mixdown "$work/chord_$i.wav" "${voices[@]}"
    bars+=("$work/chord_$((i++)).wav")
  done
  sx "${bars[@]}" "$out"
}

repeat() {  # repeat COUNT TOKENS...: the tokens COUNT times over
  local count="$1"; shift
  for ((k = 0; k < count; ++k)); do printf '%s ' "$@"; done
}

background() {  # upbeat menu and ride loop: C G Am F twice at 120 bpm, 16 s
  local beat=0.5
  # shellcheck disable=SC2046
  track pluck $beat "$work/melody.wav" \
    7:1 10:0.5 12:0.5 10:1 7:1   5:1 10:0.5 5:0.5 2:1 5:1 \
    3:0.5 7:0.5 12:1 10:0.5 7:0.5 3:1   0:0.5 3:0.5 8:1 7:1 5:1 \
    7:0.5 7:0.5 10:1 15:1 12:0.5 10:0.5   14:1 12:0.5 10:0.5 5:2 \
    7:0.5 10:0.5 12:1 15:1 14:1   12:1 10:1 8:0.5 7:0.5 5:1
  # shellcheck disable=SC2046
  track bass $beat "$work/bass.wav" $(for root in -33 -26 -24 -28 -33 -26 -24 -28; do
    printf '%s ' "$root:1" "$root:0.5" "$((root + 12)):0.5" "$((root + 7)):1" "$root:1"; done)
  chords $beat "$work/pads.wav" 4 "-9 -5 -2" "-14 -10 -7" "-12 -9 -5" "-16 -12 -9" \
    "-9 -5 -2" "-14 -10 -7" "-12 -9 -5" "-16 -12 -9"
  # shellcheck disable=SC2046
  track kick $beat "$work/kicks.wav" $(repeat 16 0:1 r:1)
  # shellcheck disable=SC2046
  track snare $beat "$work/snares.wav" $(repeat 16 r:1 0:1)
  # shellcheck disable=SC2046
  track hat $beat "$work/hats.wav" $(repeat 64 0:0.5)
  # Weights add up to 1 so the sum cannot clip; finish normalises the level.
  sx -m -v 0.28 "$work/melody.wav" -v 0.25 "$work/bass.wav" -v 0.10 "$work/pads.wav" -v 0.22 "$work/kicks.wav" \
    -v 0.10 "$work/snares.wav" -v 0.05 "$work/hats.wav" "$work/background.wav" trim 0 16 fade 0.005 16 0.005
  finish "$work/background.wav" "$music/background.mp3" -3
}

about() {  # calm loop for the about form: arpeggiated Am F C G at 100 bpm, about 19 s
  local beat=0.6
  # shellcheck disable=SC2046
  track bell $beat "$work/arp.wav" $(for chord in "-12 -9 -5 0" "-16 -12 -9 -4" "-9 -5 -2 3" "-14 -10 -7 -2" \
    "-12 -9 -5 0" "-16 -12 -9 -4" "-9 -5 -2 3" "-14 -10 -7 -2"; do
    read -r a b c d <<<"$chord"; printf '%s ' "$a:0.5" "$b:0.5" "$c:0.5" "$d:0.5" "$c:0.5" "$b:0.5" "$c:0.5" "$d:0.5"; done)
  track pluck $beat "$work/tune.wav" \
    12:2 10:1 7:1   8:3 7:1   7:2 5:1 3:1   2:4 \
    12:2 15:1 14:1   12:3 8:1   10:2 7:1 5:1   7:4
  # shellcheck disable=SC2046
  track bass $beat "$work/low.wav" $(for root in -24 -28 -33 -26 -24 -28 -33 -26; do printf '%s ' "$root:2" "$root:2"; done)
  chords $beat "$work/pad.wav" 4 "-12 -9 -5" "-16 -12 -9" "-9 -5 -2" "-14 -10 -7" \
    "-12 -9 -5" "-16 -12 -9" "-9 -5 -2" "-14 -10 -7"
  local len; len="$(calc "32 * $beat")"
  sx -m -v 0.20 "$work/arp.wav" -v 0.35 "$work/tune.wav" -v 0.27 "$work/low.wav" -v 0.18 "$work/pad.wav" \
    "$work/about.wav" reverb 30 50 60 trim 0 "$len" fade 0.005 "$len" 0.3
  finish "$work/about.wav" "$music/about.mp3" -3
}

click
ui_click
checkpoint
level_win
run_lost
explosion
blade_hit
chair_jet
vehicle_show
bike_ride
motorbike_boost
background
about

for f in "$sounds"/*.ogg "$ui_sounds"/*.ogg "$music"/*.mp3; do
  printf '%-48s %6.2f s %7d bytes\n' "${f#"$assets"/}" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
