// The parts of one busy frame (see EngineTickBench) measured on their own:
// the action manager stepping the eased loops of many nodes (a small scene
// whose objects stay in the processor's caches and the full 10,000 nodes), and
// 1,000 timers that fire every frame with no actions running. Each also counts
// the heap allocations per frame, which should be none.

#include "engine/actions/ActionManager.h"
#include "bench/BusyLoop.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
// Constant initialised, so allocations made by static constructors before main can already count.
// Relaxed increments are enough because only the total matters, not its order against other
// memory.
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

// Replaces the allocator of the whole program, so engine and library allocations count as well.
// The standard array and nothrow forms forward here; direct malloc calls and over-aligned new do
// not pass through. A size of zero becomes one because malloc(0) may return null, which would look
// like exhausted memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The replaced operator new takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

// The compiler may pick this sized form wherever it knows the size, so it has to release memory
// the same way as the plain one.
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// Call it right after the timed loop, before the director is reset, so that teardown stays out of
// the count. 300 allocations over 100 iterations give 3 per tick.
void countAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations_per_tick"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// The timers keep a reference to the caller's timerFirings, so the caller must reset the director
// before that variable goes out of scope. Each of the first timerCount nodes gets one timer; a
// timerCount above nodeCount adds none.
void buildScene(int nodeCount, int timerCount, bool withActions, std::uint64_t& timerFirings) {
    Director& director = Director::getInstance();
    director.resetForTests();
    Scene* scene = Scene::create();
    for (int i = 0; i < nodeCount; ++i) {
        NodeRGBA* node = NodeRGBA::create();
        node->setPosition(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 7.f);
        scene->addChild(node);
        if (withActions) {
            node->runAction(bench_support::makeBusyLoop(i));
        }
        if (i < timerCount) {
            node->schedule("tick", [&timerFirings](float) { ++timerFirings; });
        }
    }
    director.runWithScene(scene);
    // About three seconds of scene time, as many ticks as EngineTickBench runs before it measures.
    // Allocations made only while starting up fall in here and not in the timed loop.
    for (int i = 0; i < 182; ++i) {
        director.tick(kFrame);
    }
    // Empties the pool of what building and warming up left behind, so that this release is not
    // part of the measurement.
    AutoreleasePool::getInstance().drain();
}

void BM_ActionManagerOnly(benchmark::State& state) {
    std::uint64_t timerFirings = 0;
    buildScene(static_cast<int>(state.range(0)), 0, true, timerFirings);
    ActionManager* actionManager = Director::getInstance().getActionManager();
    const std::uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        // Calls the manager directly, so the scheduler, the scene visit and the drawing are left
        // out.
        actionManager->update(kFrame);
    }
    countAllocations(state, allocationsBefore);
    // The rate is nodes per second, and the inversion turns it into seconds per node. The stored
    // value is therefore in seconds: 1 ms for 10,000 nodes gives 1e-7, which the console prints as
    // 100n.
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.range(0)) *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::getInstance().resetForTests();
}

void BM_TimersOnly(benchmark::State& state) {
    std::uint64_t timerFirings = 0;
    buildScene(1000, 1000, false, timerFirings);
    Scheduler* scheduler = Director::getInstance().getScheduler();
    const std::uint64_t firingsBefore = timerFirings;
    // Read last before the loop, so nothing from the setup is counted.
    const std::uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        scheduler->update(kFrame);
    }
    countAllocations(state, allocationsBefore);
    // A check on the workload: 1,000 timers firing on every update give 1000 here, and a lower
    // figure means some timers were not running.
    state.counters["timer_firings_per_tick"] =
        static_cast<double>(timerFirings - firingsBefore) / static_cast<double>(state.iterations());
    Director::getInstance().resetForTests();
}

// The whole frame of EngineTickBench, for its allocation count.
void BM_WholeTick(benchmark::State& state) {
    std::uint64_t timerFirings = 0;
    buildScene(10000, 1000, true, timerFirings);
    Director& director = Director::getInstance();
    const std::uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        director.tick(kFrame);
    }
    countAllocations(state, allocationsBefore);
    director.resetForTests();
}

// With 500 and 10,000 nodes under the same name, ns_per_node can be compared directly; a higher
// figure for the large scene is cost that does not come from the number of steps.
BENCHMARK(BM_ActionManagerOnly)
    ->Arg(500)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TimersOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeTick)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
