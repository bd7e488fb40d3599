// The brush dig on the staged assets with a headless GL ES 2 context:
//  - one drawn frame while the finger brushes the sand (one move per frame,
//    sweeping the whole site), the sand's render texture erased by that
//    frame's stamps and the whole scene drawn (glFinish included);
//  - one drawn frame that absorbs a stroke of 100 move events (a fast finger
//    on a slow device), every stamp of it erased in that frame.
// The window is 2960x1440, the largest screen the scenes are made for. No
// pixel is read back on these paths. Progress reads the host's clock, which
// without a Java host reads as 0: the check points then never clear, so the
// sand stays for every iteration.
//
// The staged root is <build>/assets beside this program's folder; without it
// the cases are skipped.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "games/GameBoneDigBrush.h"

#include "bench/StagedSceneSetup.h"
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kWidth = 2960;
constexpr int kHeight = 1440;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kBrushIndex = 1;
constexpr int kMovesPerFastStroke = 100;
// The sweep over the site, in view pixels around the middle.
constexpr float kSweepHalfWidth = 800.f;
constexpr float kSweepHalfHeight = 450.f;
constexpr int kFramesPerSweep = 240;

bool setUp(benchmark::State& state) {
    return bench_support::setUpStagedScene(state, kWidth, kHeight, true, "game_bones");
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

GameBoneDigBrush* startBrush() {
    GameBoneDigBrush* scene = GameBoneDigBrush::create(kBrushIndex);
    if (scene != nullptr) {
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().tick(0.f);
        engine::Director::getInstance().tick(kFrameSeconds);
    }
    return scene;
}

// Touch phases in view pixels (origin top-left), as the host hands them on.
using TouchPhase = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);
void send(TouchPhase phase, float x, float y) {
    const int id = 1;
    (engine::Director::getInstance().getTouchDispatcher()->*phase)(1, &id, &x, &y);
}

// A point of the sweep: a zigzag over the site, `frame` of kFramesPerSweep.
void sweepPoint(int frame, float& x, float& y) {
    const float t = static_cast<float>(frame % kFramesPerSweep) / static_cast<float>(kFramesPerSweep);
    const float rows = 6.f;
    const float across = std::fmod(t * rows, 1.f);
    const bool leftwards = static_cast<int>(t * rows) % 2 == 1;
    x = kWidth * 0.5f + kSweepHalfWidth * (leftwards ? 1.f - 2.f * across : 2.f * across - 1.f);
    y = kHeight * 0.5f - kSweepHalfHeight + 2.f * kSweepHalfHeight * t;
}

void BM_BrushingDrawnFrame(benchmark::State& state) {
    if (!setUp(state) || startBrush() == nullptr) {
        tearDown();
        return;
    }
    send(&engine::TouchDispatcher::touchesBegan, kWidth * 0.5f, kHeight * 0.5f);
    int frame = 0;
    for (auto _ : state) {
        float x = 0.f;
        float y = 0.f;
        sweepPoint(frame++, x, y);
        send(&engine::TouchDispatcher::touchesMoved, x, y);
        engine::Director::getInstance().tick(kFrameSeconds);
        glFinish();
    }
    send(&engine::TouchDispatcher::touchesEnded, kWidth * 0.5f, kHeight * 0.5f);
    tearDown();
}

void BM_HundredMovesAbsorbedInOneDrawnFrame(benchmark::State& state) {
    if (!setUp(state) || startBrush() == nullptr) {
        tearDown();
        return;
    }
    send(&engine::TouchDispatcher::touchesBegan, kWidth * 0.5f, kHeight * 0.5f);
    int frame = 0;
    for (auto _ : state) {
        for (int move = 0; move < kMovesPerFastStroke; ++move) {
            float x = 0.f;
            float y = 0.f;
            sweepPoint(frame * kMovesPerFastStroke + move, x, y);
            send(&engine::TouchDispatcher::touchesMoved, x, y);
        }
        ++frame;
        engine::Director::getInstance().tick(kFrameSeconds);
        glFinish();
    }
    send(&engine::TouchDispatcher::touchesEnded, kWidth * 0.5f, kHeight * 0.5f);
    tearDown();
}

} // namespace

BENCHMARK(BM_BrushingDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMovesAbsorbedInOneDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
