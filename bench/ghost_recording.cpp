// What keeping a ghost of the best ride costs: the time to take one sample of a vehicle and
// rider (the recorder takes one every other frame at 60 frames a second), and the size of a
// minute of them in a ghost file.
//
//   BM_GhostSample    the local poses of a 53-part vehicle and rider (as the motorbike has)
//   BM_GhostMinute    a minute of samples (30 a second) written as a ghost file, the parts
//                     moving as in the committed real ghost (fuzz/corpus/ghost); bytes_per_minute
//
// Run: build/bench/bench_ghost_recording

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GhostFile.h"
#include "app/GhostRecorder.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

constexpr int kParts = 53;

void BM_GhostSample(benchmark::State& state) {
  World world;
  SceneObject& vehicle = world.CreateObject("Vehicle");
  // A body of parts, some of them chains (a rider's limbs) several deep.
  SceneObject* parent = &vehicle;
  for (int i = 0; i < kParts; ++i) {
    SceneObject& part = world.CreateObject("Part" + std::to_string(i), i % 4 == 0 ? &vehicle : parent);
    part.GetNode().SetLocalPosition({0.01f * i, 0.1f, 0});
    parent = &part;
  }
  for (auto _ : state) {
    GhostSample sample{0, {vehicle.GetNode().Position(), vehicle.GetNode().Rotation()}, GhostRecorder::PartPoses(vehicle)};
    benchmark::DoNotOptimize(sample);
  }
}
BENCHMARK(BM_GhostSample)->Unit(benchmark::kMicrosecond);

void BM_GhostMinute(benchmark::State& state) {
  const std::filesystem::path seed = std::filesystem::path(CRASHLINE_SOURCE_DIR) / "fuzz/corpus/ghost/motorbike-level1-start.ghost";
  const GhostFileResult real = GhostFile::Load(seed.string());
  if (!real.Track || real.Track->Samples.size() < 2) {
    state.SkipWithError(("no real ghost: " + real.Error).c_str());
    return;
  }
  GhostTrack minute = *real.Track;
  minute.Samples.clear();
  for (int i = 0; i < 60 * GhostTrack::kSamplesPerSecond; ++i) {
    GhostSample sample = real.Track->Samples[static_cast<std::size_t>(i) % real.Track->Samples.size()];
    sample.Clock = static_cast<float>(i) / GhostTrack::kSamplesPerSecond;
    minute.Samples.push_back(std::move(sample));
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = GhostFile::Encode(minute).size();
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GhostMinute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
