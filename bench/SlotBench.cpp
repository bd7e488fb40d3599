// The slot game on the staged assets at 1920x1080, one frame of play, without
// and with a headless GL ES 2 context (glFinish), with the draw calls of the
// last frame as a counter:
//  - idle: the reels spin and rest (a found dinosaur is shown as it comes);
//  - flicking: one of the three reels is flicked at full speed every eight
//    frames, alternating up and down, so the reels wrap their offsets all
//    the time.
//
// No Java host runs here, so the selected locale reads empty (the names are
// not found and not spoken). The staged root is <build>/assets beside this
// program's folder; without it the cases are skipped.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "games/GameSlot.h"

#include "bench/StagedSceneSetup.h"
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kSlotIndex = 5;
constexpr int kFramesPerFlick = 8;
// A flick: down, three moves of this many pixels a frame apart, up.
constexpr float kFlickStep = 120.f;
constexpr int kFlickMoves = 3;

bool setUp(benchmark::State& state, bool isDrawn) {
    return bench_support::setUpStagedScene(state, kWidth, kHeight, isDrawn,
                                           std::filesystem::path("game_touch") / "06");
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

GameSlot* startGame() {
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    director.setOpenGLView(&engine::GLView::getInstance());
    engine::AutoreleasePool::getInstance().drain();
    GameSlot* game = GameSlot::create(kSlotIndex);
    if (game != nullptr) {
        director.runWithScene(game);
        director.tick(0.f);
    }
    return game;
}

// One phase of the flick on the reel (view pixels, origin top-left).
void touch(void (engine::TouchDispatcher::*phase)(std::size_t, const int*, const float*, const float*),
           engine::Vec2 at) {
    const int id = 1;
    const float viewY = static_cast<float>(kHeight) - at.y;
    (engine::Director::getInstance().getTouchDispatcher()->*phase)(1, &id, &at.x, &viewY);
}

// Drives the flick of frame `frame`: a reel chosen by the flick count, up or down.
void flick(GameSlot* game, int frame) {
    const int flickNumber = frame / kFramesPerFlick;
    const int step = frame % kFramesPerFlick;
    if (step > kFlickMoves + 1 || game->getReels().size() != 3u) {
        return;
    }
    GavoScrollView* reel = game->getReels()[static_cast<std::size_t>(flickNumber % 3)];
    const float direction = flickNumber % 2 == 0 ? 1.f : -1.f;
    const engine::Vec2 start =
        reel->convertToWorldSpace(engine::Vec2(GameSlot::kCellWidth * 0.5f, direction > 0.f ? 40.f : 320.f));
    const engine::Vec2 at(start.x, start.y + direction * kFlickStep * static_cast<float>(step));
    if (step == 0) {
        touch(&engine::TouchDispatcher::touchesBegan, at);
    } else if (step <= kFlickMoves) {
        touch(&engine::TouchDispatcher::touchesMoved, at);
    } else {
        touch(&engine::TouchDispatcher::touchesEnded, at);
    }
}

void slotFrames(benchmark::State& state, bool isDrawn, bool isFlicking) {
    if (!setUp(state, isDrawn)) {
        return;
    }
    GameSlot* game = startGame();
    if (game == nullptr || game->getReels().empty()) {
        state.SkipWithError("the slot game could not be built");
        tearDown();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (isFlicking) {
            flick(game, frame);
        }
        engine::Director::getInstance().tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
        ++frame;
        if (game->getFoundCount() == game->getDinoCount()) {
            state.PauseTiming();
            game = startGame();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["draw_calls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    tearDown();
}

void BM_SlotIdleLogicFrame(benchmark::State& state) {
    slotFrames(state, false, false);
}

void BM_SlotIdleDrawnFrame(benchmark::State& state) {
    slotFrames(state, true, false);
}

void BM_SlotFlickLogicFrame(benchmark::State& state) {
    slotFrames(state, false, true);
}

void BM_SlotFlickDrawnFrame(benchmark::State& state) {
    slotFrames(state, true, true);
}

BENCHMARK(BM_SlotIdleLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotIdleDrawnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotFlickLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotFlickDrawnFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
