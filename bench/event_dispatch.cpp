// Events per second through the EventBus, queued (Fire + Update) and immediate (FireNow), next to
// calling the same handlers directly. The argument is the number of handlers per event.
//
// Run: build/bench/bench_event_dispatch

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/framework/EventBus.h"

namespace crash {
namespace {

// Sends an event of value 1 to a row of counters that add it to their own sums, so the handlers'
// work is alike on the three paths and the difference in time is the cost of dispatch. The two bus
// benchmarks subscribe the counters before timing starts and acquire an event from the
// ReferencePool for each fire, while the direct loop reuses one local event.
struct BenchEvent final : GameEventArgsOf<BenchEvent> {
  int Value = 1;
  void Clear() override {}
};

struct Counter {
  long long Sum = 0;
  void OnEvent(EventSender, const GameEventArgs& e) { Sum += static_cast<const BenchEvent&>(e).Value; }
};

struct Subscribers {
  explicit Subscribers(int count) : Counters(static_cast<std::size_t>(count)) {
    for (Counter& c : Counters) Bus.Subscribe(BenchEvent::EventId(), EventHandler(&c, &Counter::OnEvent));
  }
  // The handlers point into this vector, so it must not grow or shrink after the constructor.
  std::vector<Counter> Counters;
  EventBus Bus;
};

void BM_DirectCall(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  BenchEvent e;
  for (auto _ : state) {
    for (Counter& c : counters) c.OnEvent(nullptr, e);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FireNow(benchmark::State& state) {
  Subscribers s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.Bus.FireNow(nullptr, ReferencePool::Acquire<BenchEvent>());
  }
  benchmark::DoNotOptimize(s.Counters[0].Sum);
  state.SetItemsProcessed(state.iterations());
}

void BM_FireThenUpdate(benchmark::State& state) {
  constexpr int kEventsPerFrame = 64;
  Subscribers s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i = 0; i < kEventsPerFrame; ++i) s.Bus.Fire(nullptr, ReferencePool::Acquire<BenchEvent>());
    s.Bus.Update();
  }
  benchmark::DoNotOptimize(s.Counters[0].Sum);
  // Counts events, not frames or handler calls: 10 iterations make 640 items.
  state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}

BENCHMARK(BM_DirectCall)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_FireNow)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_FireThenUpdate)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace crash

BENCHMARK_MAIN();
