// Ten ragdolls falling at once in the shooting range, drawn: the frame's wall time (input,
// physics, the characters' deaths and the ten bodies going limp, drawing and presenting) at
// 1280x720. The real binary's loop runs the game from its launch into the shooting range
// (--sandbox ShootingRange); once the range is up, ten characters are placed in two rows in
// front of the camera and a head shot kills each, so the ten bodies (and their severed heads)
// fall together. The frames from that moment until the bodies lie still are timed.
//
//   BM_RagdollsFalling/10   the ten bodies
//   BM_RagdollsFalling/0    the same range and frames with no one placed or shot: what the
//                           range costs by itself, so the difference is the ragdolls' cost
//
// Counters: median_ms and p99_ms of those frames, frames counted, and cpu_ms: the CPU time of
// the whole process (game and rasteriser threads) per timed frame. On a machine busy with other
// work the wall times grow with the wait for a core; the CPU time stays what the frame costs, and
// half of it is the least a frame can take on two cores. The run's log and its last
// frame go to crashline_bench_ragdoll_fall.log and .png in the temporary folder.
//
// Run as the frame budget is judged (two cores, Mesa's software rasteriser, one thread a core):
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 taskset -c 0,1 \
//     build/bench/bench_ragdoll_fall

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/CrashlineGameHost.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureSandbox.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/SceneFileLoader.h"
#include "ragdoll/CharacterSetup.h"

namespace crash {
namespace {

const bool kShort = std::getenv("CRASHLINE_BENCH_SHORT") != nullptr;
// Four seconds of falling and settling; the short pass only checks that the drop happens.
const int kTimedFrames = kShort ? 20 : 240;
// Frames the range stands before the shots, so its loading is not timed.
constexpr int kSettleFrames = 30;

double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// The game as the binary runs it, with the deaths dealt once the range has stood a moment,
/// and every later frame's wall time taken between two frames.
class FallingRange final : public GameHost {
 public:
  explicit FallingRange(int ragdolls) : m_Ragdolls(ragdolls) {}

  std::string Name() const override { return "ragdoll fall"; }
  void Start(World& world, const CommandLineOptions& options) override { m_Game.Start(world, options); }
  void Stop(World& world) override { m_Game.Stop(world); }
  std::optional<std::string> Failure() const override { return m_Game.Failure(); }
  bool QuitRequested() const override {
    return m_Game.QuitRequested() || static_cast<int>(m_Milliseconds.size()) >= kTimedFrames;
  }

  void BetweenFrames(World& world) override {
    m_Game.BetweenFrames(world);
    const auto now = std::chrono::steady_clock::now();
    if (m_Dropped) {
      m_Milliseconds.push_back(std::chrono::duration<double, std::milli>(now - m_Last).count());
      m_CpuMilliseconds = ProcessCpuMilliseconds() - m_CpuAtDrop;
    } else if (ProcedureSandbox::Running()) {
      ++m_RangeFrames;
      // Placed one frame, shot the next: a character's health is set when it starts.
      if (m_RangeFrames == kSettleFrames) m_Placed = PlaceTen(world);
      if (m_RangeFrames == kSettleFrames + 1) {
        m_Dropped = ShootTen();
        m_CpuAtDrop = ProcessCpuMilliseconds();
      }
    }
    m_Last = now;
  }

  const std::vector<double>& Milliseconds() const { return m_Milliseconds; }
  double CpuMilliseconds() const { return m_CpuMilliseconds; }
  bool Dropped() const { return m_Dropped; }

 private:
  /// The characters in rows of five in front of the range's camera.
  bool PlaceTen(World& world) {
    FrameworkRoot* framework = FrameworkRoot::Current();
    if (!framework) return false;
    for (int i = 0; i < m_Ragdolls; ++i) {
      SceneFileResult built = framework->Loader().InstantiateTemplate("Entities/Character/Character.tmpl", world);
      if (!built || built.Roots.empty()) return false;
      SceneObject& character = *built.Roots.front();
      character.GetNode().SetPosition({-2.0f + static_cast<float>(i % 5), 0, 1.0f + 1.5f * static_cast<float>(i / 5)});
      if (auto* setup = character.GetComponent<CharacterSetup>()) m_Characters.push_back(setup);
    }
    return static_cast<int>(m_Characters.size()) == m_Ragdolls;
  }

  /// A head shot each: the head comes off and the body dies.
  bool ShootTen() {
    if (!m_Placed) return false;
    for (CharacterSetup* setup : m_Characters) {
      if (setup->headColliders.empty()) return false;
      setup->ApplyDamage(1000, *setup->headColliders.front(), 0, {0, 0, 1}, {0, 1.5f, -4});
    }
    return true;
  }

  const int m_Ragdolls;
  CrashlineGameHost m_Game;
  int m_RangeFrames = 0;
  std::vector<CharacterSetup*> m_Characters;
  bool m_Placed = false;
  bool m_Dropped = false;
  std::chrono::steady_clock::time_point m_Last;
  std::vector<double> m_Milliseconds;
  double m_CpuAtDrop = 0;
  double m_CpuMilliseconds = 0;
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
  return values[at];
}

void BM_RagdollsFalling(benchmark::State& state) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "crashline_bench_ragdoll_fall";
  const std::filesystem::path log = save.string() + ".log", lastFrame = save.string() + ".png";
  for (auto _ : state) {
    std::filesystem::remove_all(save);
    CommandLineOptions options;
    options.AssetsDir = CRASHLINE_ASSETS_DIR;
    options.SaveDir = save.string();
    options.Sandbox = "ShootingRange";
    options.Frames = 2000;  // a bound, should the range never open
    options.Seed = 1;
    options.LogFile = log.string();
    options.Screenshot = lastFrame.string();
    auto host = std::make_unique<FallingRange>(static_cast<int>(state.range(0)));
    FallingRange& range = *host;
    App app(std::move(options), std::move(host));
    if (app.Run() != 0 || !range.Dropped() || range.Milliseconds().empty()) {
      state.SkipWithError("the shooting range did not open or the characters could not be placed");
      break;
    }
    state.counters["median_ms"] = Percentile(range.Milliseconds(), 0.5);
    state.counters["p99_ms"] = Percentile(range.Milliseconds(), 0.99);
    state.counters["cpu_ms"] = range.CpuMilliseconds() / static_cast<double>(range.Milliseconds().size());
    state.counters["frames"] = static_cast<double>(range.Milliseconds().size());
  }
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_RagdollsFalling)->Arg(10)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
