#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a short while
# (FUZZ_SECONDS, default 10) from its seed corpus in fuzz/corpus/<name>/ (target <name>_fuzz):
# every corpus folder names a target. FUZZ_TARGETS="a_fuzz b_fuzz" runs only those.
# New inputs the fuzzer finds go to a scratch folder, never into the committed corpora.
# Quiet on success: one line per target. Without clang it says so and succeeds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-10}"
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; fuzzing skipped"
  exit 0
fi

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCRASHLINE_FUZZ=ON \
  -DCRASHLINE_TESTS=OFF -DCRASHLINE_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
targets="${FUZZ_TARGETS:-$(cd "$root/fuzz/corpus" && for corpus in */; do echo "${corpus%/}_fuzz"; done)}"
# shellcheck disable=SC2086
cmake --build "$build" --target $targets -j "$(nproc)" >"$build/build.log" 2>&1 ||
  { cat "$build/build.log"; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for target in $targets; do
  corpus="$root/fuzz/corpus/${target%_fuzz}"
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  if "$build/fuzz/$target" "$scratch/$target" "$corpus" -max_total_time="$seconds" \
       -artifact_prefix="$scratch/$target-" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ok (${runs:-?} runs in ${seconds}s)"
  else
    status=1
    echo "fuzz: $target FAILED"
    tail -n 60 "$log"
    for crash in "$scratch/$target"-*; do
      [ -e "$crash" ] || continue
      mkdir -p "$root/build-fuzz/crashes"
      cp "$crash" "$root/build-fuzz/crashes/"
      echo "fuzz: input kept as build-fuzz/crashes/$(basename "$crash")"
    done
  fi
done
exit $status
