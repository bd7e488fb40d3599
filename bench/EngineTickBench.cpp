// One whole frame of a busy scene: 10,000 nodes that each run an endless,
// eased sequence of a move, a scale, a fade and a turn, plus 1,000 timers that
// fire every frame. Reports the time of one `Director::tick(1/60)`; the
// median of the repetitions is the figure to watch (goal: under 1 ms).

#include "bench/BusyLoop.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace engine;

constexpr int kNodeCount = 10000;
constexpr int kTimerCount = 1000;
constexpr float kFrame = 1.f / 60.f;

void buildScene(std::uint64_t& timerFirings) {
    Director& director = Director::getInstance();
    director.resetForTests();
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodeCount; ++i) {
        NodeRGBA* node = NodeRGBA::create();
        node->setPosition(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 7.f);
        scene->addChild(node);
        node->runAction(bench_support::makeBusyLoop(i));
        if (i < kTimerCount) {
            node->schedule("tick", [&timerFirings](float) { ++timerFirings; });
        }
    }
    director.runWithScene(scene);
    // The first frame shows the scene; the second is every action's first step.
    director.tick(kFrame);
    director.tick(kFrame);
    AutoreleasePool::getInstance().drain();
}

void BM_EngineTick(benchmark::State& state) {
    std::uint64_t timerFirings = 0;
    buildScene(timerFirings);
    Director& director = Director::getInstance();
    // Warm up past the first round of every sequence.
    for (int i = 0; i < 180; ++i) {
        director.tick(kFrame);
    }
    const std::uint64_t firingsBefore = timerFirings;
    for (auto _ : state) {
        director.tick(kFrame);
    }
    state.counters["nodes"] = kNodeCount;
    state.counters["timer_firings_per_tick"] =
        static_cast<double>(timerFirings - firingsBefore) / static_cast<double>(state.iterations());
    director.resetForTests();
}

BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
