// The parts of one busy frame (see EngineTickBench) measured on their own:
// the action manager stepping the eased loops of many nodes (a small scene
// whose objects stay in the processor's caches and the full 10,000 nodes), and
// 1,000 timers that fire every frame with no actions running.

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

ActionInterval* makeBusyLoop(int index) {
    const float stretch = 1.f + static_cast<float>(index % 7) * 0.1f;
    return RepeatForever::create(Sequence::create({
        EaseInOut::create(MoveBy::create(0.4f * stretch, Vec2(30.f, -10.f)), 2.f),
        EaseSineOut::create(ScaleTo::create(0.3f * stretch, 1.5f)),
        EaseIn::create(FadeTo::create(0.3f * stretch, 60), 3.f),
        EaseBackOut::create(RotateBy::create(0.5f * stretch, 90.f)),
        EaseSineOut::create(ScaleTo::create(0.2f * stretch, 1.f)),
        FadeTo::create(0.2f * stretch, 255),
    }));
}

void buildScene(int nodeCount, int timerCount, bool withActions, std::uint64_t& timerFirings) {
    Director& director = Director::getInstance();
    director.resetForTests();
    Scene* scene = Scene::create();
    for (int i = 0; i < nodeCount; ++i) {
        NodeRGBA* node = NodeRGBA::create();
        node->setPosition(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 7.f);
        scene->addChild(node);
        if (withActions) {
            node->runAction(makeBusyLoop(i));
        }
        if (i < timerCount) {
            node->schedule("tick", [&timerFirings](float) { ++timerFirings; });
        }
    }
    director.runWithScene(scene);
    for (int i = 0; i < 182; ++i) {
        director.tick(kFrame);
    }
    AutoreleasePool::getInstance().drain();
}

void BM_ActionManagerOnly(benchmark::State& state) {
    std::uint64_t timerFirings = 0;
    buildScene(static_cast<int>(state.range(0)), 0, true, timerFirings);
    ActionManager* actionManager = Director::getInstance().getActionManager();
    for (auto _ : state) {
        actionManager->update(kFrame);
    }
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
    for (auto _ : state) {
        scheduler->update(kFrame);
    }
    state.counters["timer_firings_per_tick"] =
        static_cast<double>(timerFirings - firingsBefore) / static_cast<double>(state.iterations());
    Director::getInstance().resetForTests();
}

BENCHMARK(BM_ActionManagerOnly)
    ->Arg(500)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TimersOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
