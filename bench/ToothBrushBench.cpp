// The tooth-brush game on the staged assets with a headless GL ES 2 context:
//  - one drawn frame while the finger brushes the teeth (one move per frame,
//    zigzagging over the dirt), the dirt's render texture erased by that
//    frame's stamp and the whole scene drawn (glFinish included);
//  - one drawn frame that absorbs a stroke of 100 move events (a fast finger
//    on a slow device).
// The window is 2960x1440, the largest screen the scenes are made for. No
// pixel is read back on these paths. Progress reads the host's clock, which
// without a Java host reads as 0: the grid cells then never clear, so the
// game goes on for every iteration.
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
#include "games/GameToothBrush.h"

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
constexpr int kToothIndex = 2;
constexpr int kMovesPerFastStroke = 100;
// The layout's scale and points: its origin is the bottom centre of the view.
constexpr float kScale = kHeight / 768.f;
constexpr float kBrushX = 380.f;
constexpr float kBrushY = 140.f;
// The dirt: 520 x 130 points from (-260, 340).
constexpr float kDirtHalfWidth = 260.f;
constexpr float kDirtBottom = 340.f;
constexpr float kDirtHeight = 130.f;
constexpr int kFramesPerSweep = 240;
// The "game" timeline opens the mouth in one second.
constexpr int kOpeningFrames = 70;

bool setUp(benchmark::State& state) {
    return bench_support::setUpStagedScene(state, kWidth, kHeight, true, "game_touch");
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

GameToothBrush* startBrushing() {
    GameToothBrush* scene = GameToothBrush::create(kToothIndex);
    if (scene != nullptr) {
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().tick(0.f);
        for (int i = 0; i < kOpeningFrames; ++i) {
            engine::Director::getInstance().tick(kFrameSeconds);
        }
    }
    return scene;
}

float viewX(float x) {
    return kWidth * 0.5f + x * kScale;
}
float viewY(float y) {
    return kHeight - y * kScale;
}

// Touch phases in view pixels (origin top-left), as the host hands them on.
using TouchPhase = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);
void send(TouchPhase phase, float x, float y) {
    const int id = 1;
    (engine::Director::getInstance().getTouchDispatcher()->*phase)(1, &id, &x, &y);
}

// A point of the sweep: a zigzag over the dirt, `frame` of kFramesPerSweep, in view pixels.
void sweepPoint(int frame, float& x, float& y) {
    const float t = static_cast<float>(frame % kFramesPerSweep) / static_cast<float>(kFramesPerSweep);
    const float rows = 6.f;
    const float across = std::fmod(t * rows, 1.f);
    const bool leftwards = static_cast<int>(t * rows) % 2 == 1;
    x = viewX(kDirtHalfWidth * (leftwards ? 1.f - 2.f * across : 2.f * across - 1.f));
    y = viewY(kDirtBottom + kDirtHeight * t);
}

void BM_ToothBrushingDrawnFrame(benchmark::State& state) {
    if (!setUp(state) || startBrushing() == nullptr) {
        tearDown();
        return;
    }
    send(&engine::TouchDispatcher::touchesBegan, viewX(kBrushX), viewY(kBrushY));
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

void BM_ToothBrushHundredMovesInOneDrawnFrame(benchmark::State& state) {
    if (!setUp(state) || startBrushing() == nullptr) {
        tearDown();
        return;
    }
    send(&engine::TouchDispatcher::touchesBegan, viewX(kBrushX), viewY(kBrushY));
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

BENCHMARK(BM_ToothBrushingDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToothBrushHundredMovesInOneDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
