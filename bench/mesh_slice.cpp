// One blade cut: the rider model (bind pose, about 1.6k triangles) and a 3k-triangle sphere cut
// in two through their middles, caps included. The argument is the blade's angle about Z in
// degrees.
//
// Run: build/bench/bench_mesh_slice

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/AnimationAssets.h"
#include "platform/kits/MeshSlicer.h"
#include "platform/render/MeshBuilder.h"

namespace crash {
namespace {

void Cut(benchmark::State& state, const Mesh& mesh) {
  const Vec3 centre = mesh.ComputeBounds().Center();
  const Vec3 normal = Quat::Euler(0, 0, static_cast<float>(state.range(0))) * Vec3::Up();
  const int cap = static_cast<int>(mesh.Submeshes.size());
  for (auto _ : state) {
    SliceResult result = SliceMesh(mesh, centre, normal, cap);
    benchmark::DoNotOptimize(result);
  }
  state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}

void BM_SliceRider(benchmark::State& state) {
  AnimationAssets assets(CRASHLINE_ASSETS_DIR);
  const auto rider = assets.SkinnedMesh("Rider");
  if (!rider) {
    state.SkipWithError("no rider model under the assets folder");
    return;
  }
  Cut(state, *rider->BindMesh);
}

void BM_SliceSphere(benchmark::State& state) {
  const Mesh sphere = MeshBuilder::Sphere(1, 56);  // 3024 triangles
  Cut(state, sphere);
}

BENCHMARK(BM_SliceRider)->Arg(0)->Arg(35)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceSphere)->Arg(0)->Arg(35)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
