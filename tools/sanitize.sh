#!/usr/bin/env bash
# Builds the in-process test programs as a Debug build (asserts on) with the address and
# undefined-behaviour sanitizers into build-asan/, and runs them. The end-to-end tests, which
# start the game binary, stay with the normal build: they would only run slower here.
# Quiet on success apart from ctest's summaries. CRASHLINE_JOBS sets the build's parallel jobs
# (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"

mkdir -p "$build"
# -O1 keeps the physics tests quick, -g1 (line tables only) the build and its links; the build type
# is still Debug, so NDEBUG stays unset.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCRASHLINE_SANITIZE=ON -DCRASHLINE_E2E=OFF -DCRASHLINE_BENCH=OFF \
  >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target unit_tests -j "${CRASHLINE_JOBS:-$(nproc)}" >"$build/build.log" 2>&1 ||
  { tail -n 80 "$build/build.log"; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Suites whose leak report names memory that is not ours and that no suppression can match run
# without the leak check; the address and undefined-behaviour checks stay on for them.
# - The ones that open a GL context: Mesa's driver keeps about 1 MB to the end of the process and
#   is unloaded before the report, whose stacks then name no module.
# - The Java bridge's: the JVM's allocations, many from its compiled code, which names no module.
# A new suite of either kind that fails here with "<unknown module>" leaks belongs in this list.
unchecked='^(Vehicles/)?(AppScreenshotTest|CullingTest|DesktopOverlayRenderTest|FormPicturesTest|GlDialect|GpuMeshCacheTest|InstancedDrawsTest|LevelScreenshotTest|ParticleDrawTest|ParticleDrawingTest|QualityFrameTest|RendererTest|StaticBatchingTest|TextureDrawTest|VehicleScreenshotTest|WidgetRendererTest|JniActivity|JniBridgeTest)\.'
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 -E "$unchecked" || status=1
LSAN_OPTIONS=detect_leaks=0 ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 -R "$unchecked" ||
  status=1
exit $status
