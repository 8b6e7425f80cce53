// What recording a ride costs: the time per frame the recorder adds to the frame loop, and the
// size of a recording per minute of riding.
//
//   BM_Frame/0        World::Frame of an empty world, without a recorder
//   BM_Frame/1        the same with a RideRecorder; the difference is the recorder's cost a frame.
//                     Each frame feeds a pointer move (a mouse player moves it every frame) and
//                     every 15th frame a key change (about the autopilot's rate); a run is an hour
//                     of frames, so the recording grows as it does in a long session.
//   BM_EncodeMinute   writing a minute of that input as a ride file; bytes_per_minute
//   BM_RecordedRide   the committed recordings of real rides (fuzz/corpus/replay, argument: which):
//                     reading one; bytes_per_minute of its frames as the game wrote them
//
// Run: build/bench/bench_ride_recording

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/RideRecorder.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

const bool kShort = std::getenv("CRASHLINE_BENCH_SHORT") != nullptr;
const long kFramesPerRun = kShort ? 100 : 60L * 60 * 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFramesPerMinute = 3600;
const std::filesystem::path kSave = std::filesystem::temp_directory_path() / "crashline_bench_ride_recording";

void Feed(Input& input, long frame) {
  input.BeginFrame();
  input.MovePointer({static_cast<float>(frame % 1280), 360.0f});
  if (frame % 15 == 0) (frame / 15) % 2 ? input.ReleaseKey("W") : input.PressKey("W");
}

void BM_Frame(benchmark::State& state) {
  World world;
  const std::unique_ptr<RideRecorder> recorder =
      state.range(0) == 1 ? std::make_unique<RideRecorder>(world, RideRecording{}, kSave) : nullptr;
  long frame = 0;
  for (auto _ : state) {
    Feed(world.GetInput(), ++frame);
    world.Frame(kFrameSeconds, {});
  }
  if (recorder && recorder->Recording().Frames.size() != static_cast<std::size_t>(frame))
    state.SkipWithError("the recorder missed frames");
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Iterations(kFramesPerRun)->Unit(benchmark::kMicrosecond);

void BM_EncodeMinute(benchmark::State& state) {
  World world;
  RideRecorder recorder(world, RideRecording{}, kSave);
  for (long frame = 1; frame <= static_cast<long>(kFramesPerMinute); ++frame) {
    Feed(world.GetInput(), frame);
    world.Frame(kFrameSeconds, {});
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ReplayFile::Encode(recorder.Recording()).size();
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeMinute)->Unit(benchmark::kMicrosecond);

std::vector<std::filesystem::path> RecordedRides() {
  std::vector<std::filesystem::path> rides;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CRASHLINE_SOURCE_DIR) / "fuzz/corpus/replay"))
    if (e.path().extension() == ReplayFile::kExtension) rides.push_back(e.path());
  std::sort(rides.begin(), rides.end());
  return rides;
}

void BM_RecordedRide(benchmark::State& state) {
  const std::vector<std::filesystem::path> rides = RecordedRides();
  if (static_cast<std::size_t>(state.range(0)) >= rides.size()) return state.SkipWithError("no such recording");
  const std::filesystem::path& path = rides[static_cast<std::size_t>(state.range(0))];
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ReplayFileResult read;
  for (auto _ : state) read = ReplayFile::Decode(bytes, path.string());
  if (!read.Recording) return state.SkipWithError(read.Error.c_str());
  state.SetLabel(path.filename().string());
  state.counters["frames"] = static_cast<double>(read.Recording->Frames.size());
  state.counters["bytes_per_minute"] = static_cast<double>(bytes.size()) * kFramesPerMinute / static_cast<double>(read.Recording->Frames.size());
}
BENCHMARK(BM_RecordedRide)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
