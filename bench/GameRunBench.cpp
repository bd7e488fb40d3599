// The run game and the flip-card game on the staged assets at 1920x1080, one
// frame of play each, without and with a headless GL ES 2 context (glFinish),
// with the draw calls of the last frame as a counter:
//  - the run: the landscape scrolls, hurdles come and every hurdle is jumped
//    (a new run starts, off the clock, once one has reached its cave);
//  - the flip cards: a card is turned every half second (a new game starts,
//    off the clock, once all pairs are open).
//
// No Java host runs here, so the selected locale reads empty: the card faces
// of that empty locale are links to the English ones in a folder searched
// before the staged root. The staged root is <build>/assets beside this
// program's folder; without it the cases are skipped.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoUtil.h"
#include "games/GameFlipCard.h"
#include "games/GameRun.h"

#include "bench/StagedSceneSetup.h"
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kRunIndex = 1;
constexpr int kFlipIndex = 11;
constexpr int kFramesPerCard = 30;
constexpr int kDinoCount = 12;
// A hurdle this close in front of the player is jumped.
constexpr float kJumpDistance = 120.f;

// A folder whose "flashcard/_card_NN_f.png" link to the English faces.
std::string emptyLocaleCards() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dino-gamerun-bench";
    std::error_code error;
    std::filesystem::create_directories(folder / "flashcard", error);
    for (int card = 1; card <= kDinoCount; ++card) {
        char name[64];
        std::snprintf(name, sizeof name, "_card_%02d_f.png", card);
        char english[64];
        std::snprintf(english, sizeof english, "en_card_%02d_f.png", card);
        const std::filesystem::path link = folder / "flashcard" / name;
        std::filesystem::remove(link, error);
        std::filesystem::create_symlink(bench_support::stagedAssetRoot() / "flashcard" / english, link,
                                        error);
    }
    return folder.string() + "/";
}

bool setUp(benchmark::State& state, bool isDrawn) {
    return bench_support::setUpStagedScene(state, kWidth, kHeight, isDrawn,
                                           std::filesystem::path("game_touch") / "02", {emptyLocaleCards()});
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

template <typename Game> Game* startGame(int index) {
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    director.setOpenGLView(&engine::GLView::getInstance());
    engine::AutoreleasePool::getInstance().drain();
    Game* game = Game::create(index);
    if (game != nullptr) {
        director.runWithScene(game);
        director.tick(0.f);
    }
    return game;
}

// Jumps the hurdle in front of the player (and so ends the first-visit tutorial).
void jumpHurdles(GameRun* game) {
    engine::Node* player = game->getPlayerDino();
    engine::Sprite* hurdle = game->getActiveHurdle();
    if (player == nullptr || hurdle == nullptr || !player->hasTagStr(GameRun::kJumpTag)) {
        return;
    }
    const float ahead = hurdle->getPosition().x - player->getPosition().x;
    if (ahead > 0.f && ahead < kJumpDistance) {
        game->onTouchEvent(GavoUtil::findFirstChildByTag(game->getRootNode(), "spBG", false), nullptr,
                           GavoScene::kTouchBegan);
    }
}

void runFrames(benchmark::State& state, bool isDrawn) {
    if (!setUp(state, isDrawn)) {
        return;
    }
    GameRun* game = startGame<GameRun>(kRunIndex);
    if (game == nullptr || game->getRootNode() == nullptr) {
        state.SkipWithError("the run game could not be built");
        tearDown();
        return;
    }
    for (auto _ : state) {
        jumpHurdles(game);
        engine::Director::getInstance().tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
        if (game->isFinished()) {
            state.PauseTiming();
            game = startGame<GameRun>(kRunIndex);
            state.ResumeTiming();
        }
    }
    state.counters["draw_calls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    state.counters["textures"] = static_cast<double>(engine::TextureCache::getInstance().getTextureCount());
    tearDown();
}

void flipFrames(benchmark::State& state, bool isDrawn) {
    if (!setUp(state, isDrawn)) {
        return;
    }
    GameFlipCard* game = startGame<GameFlipCard>(kFlipIndex);
    if (game == nullptr || game->getCardNodes().empty()) {
        state.SkipWithError("the flip-card game could not be built");
        tearDown();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFramesPerCard == 0) {
            const auto& cards = game->getCardNodes();
            game->onTouchEvent(cards[static_cast<std::size_t>(frame / kFramesPerCard) % cards.size()],
                               nullptr, GavoScene::kTouchEnded);
        }
        engine::Director::getInstance().tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
        ++frame;
        if (game->getMatchedPairs() == GameFlipCard::kPairCount) {
            state.PauseTiming();
            game = startGame<GameFlipCard>(kFlipIndex);
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["draw_calls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    tearDown();
}

void BM_RunGameLogicFrame(benchmark::State& state) {
    runFrames(state, false);
}

void BM_RunGameDrawnFrame(benchmark::State& state) {
    runFrames(state, true);
}

void BM_FlipCardLogicFrame(benchmark::State& state) {
    flipFrames(state, false);
}

void BM_FlipCardDrawnFrame(benchmark::State& state) {
    flipFrames(state, true);
}

BENCHMARK(BM_RunGameLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunGameDrawnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlipCardLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlipCardDrawnFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
