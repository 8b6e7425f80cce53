#!/usr/bin/env bash
# Cross-builds the engine, framework and game libraries and the unit tests for 64-bit ARM with
# Debian's aarch64 compiler and arm64 packages (multiarch), then runs the tests under qemu-user
# with no display and no sound card. Installs what it needs first. Build folder: build-arm64/.
# Usage: tools/arm64.sh [test program arguments...]   (e.g. --gtest_filter='Input*')
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-arm64"
jobs="${JOBS:-$(nproc)}"

# The mixer's MIDI library wants a JACK: the arm64 one must be the same flavour as the machine's
# own (libjack0), or apt would have to remove that. Multiarch also brings the machine's own
# libraries up to the arm64 ones' versions (point releases of libc, zlib ...).
packages=(g++-aarch64-linux-gnu qemu-user
          libbullet-dev:arm64 libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libepoxy-dev:arm64 libstb-dev:arm64
          libgtest-dev:arm64 libgmock-dev:arm64 nlohmann-json3-dev libjack0:arm64 libjack-dev:arm64
          libgl1-mesa-dri:arm64 libegl1:arm64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Java bridge is not cross-built (it needs an arm64 JVM); CMake still wants JNI's headers,
# which the build machine's JDK has.
jdk="$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DCRASHLINE_BENCH=OFF \
  -DJAVA_HOME="$jdk" -DJAVA_INCLUDE_PATH="$jdk/include" -DJAVA_INCLUDE_PATH2="$jdk/include/linux" \
  -DJAVA_AWT_INCLUDE_PATH="$jdk/include" -DJAVA_JVM_LIBRARY="$jdk/lib/server/libjvm.so" \
  -DJAVA_AWT_LIBRARY="$jdk/lib/libjawt.so" >/dev/null

# Every unit test program but the JVM's, and not the game binary's end-to-end runs.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(test_[a-z_]*\): .*/\1/p' |
                       grep -vx -e test_jni -e test_e2e | sort -u)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Each test program runs under qemu-user with no audio device, $jobs at a time; a summary line per
# program, then the failures' output. The arm64 libraries are the multiarch ones under /, so the
# loader and libc come from there too: the cross compiler's own older libc mixed with them hangs
# the first thread a test starts. The tests that draw get Mesa's softpipe rasteriser: the JIT
# rasteriser never finishes compiling its first shader under emulation.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_LD_PREFIX=/ GALLIUM_DRIVER=softpipe
run_one() {
  local name=$1 exe
  shift
  exe="$(find "$build/tests" -name "$name" -type f -perm -u+x | head -1)"
  file -b "$exe" | grep -q aarch64 || { echo "$name: not an ARM64 program"; return 1; }
  # Death tests fork without exec: an exec of an ARM64 program would need binfmt_misc, which this
  # machine lacks; the one test that insists on a fresh process (threadsafe style) is left out.
  # So are the runs that draw the whole game to a screenshot: under emulated software GL one frame
  # of the menu takes seconds, and they draw through the same renderer the small drawing tests
  # check here.
  if (cd "$(dirname "$exe")" &&
      timeout -s KILL "${TEST_SECONDS:-600}" qemu-aarch64 "$exe" --gtest_brief=1 --gtest_death_test_style=fast \
        --gtest_filter=-EntityExtensionSerialIdTest.TheSpawnsOfARunAreNumberedMinusOneMinusTwoMinusThree:AppScreenshotTest.* "$@") \
      >"$build/$name.log" 2>&1; then
    echo "$name: $(grep -E '^\[  PASSED  \]' "$build/$name.log" | tail -1)"
  else
    echo "$name: FAILED (or still running after ${TEST_SECONDS:-600} s)"; grep -E '^\[  FAILED  \]|^\[  PASSED  \]' "$build/$name.log" | tail -20
    return 1
  fi
}
export -f run_one
export build
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$@"
