// The game base and the flash cards on the staged assets at 1920x1080:
//  - one frame of the flash cards while a card turns every half second, with
//    and without a headless GL ES 2 context (glFinish), with the draw calls
//    of the last frame as a counter;
//  - one frame of the completion screen over the cards (the praise timeline,
//    the dim layer and the menu);
//  - from the factory call to the first frame of the flash cards with the
//    pictures already in the texture cache (what a tap on the home scene
//    costs before the cross-fade starts);
//  - the same for each of the 24 games of the twelve albums, with the
//    pictures cached but every sound loaded anew, as a first visit finds
//    them.
//
// No Java host runs here, so the selected locale reads empty: the card
// pictures of that empty locale are links to the English ones in a folder
// searched before the staged root. The staged root is <build>/assets beside
// this program's folder; without it the cases are skipped.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoSoundManager.h"
#include "games/GameBaseScene.h"
#include "scenes/FlashCardItem.h"
#include "scenes/FlashCardList.h"
#include "scenes/FlashCardScene.h"

#include "bench/StagedSceneSetup.h"
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kFramesPerTurn = 30;
constexpr int kFlashCardType = 3;

// A folder whose "flashcard/_card_NN_x.png" link to the English cards.
std::string emptyLocaleCards() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dino-gamebase-bench";
    std::error_code error;
    std::filesystem::create_directories(folder / "flashcard", error);
    for (int card = 1; card <= FlashCardList::kCardCount; ++card) {
        for (const char* side : {"f", "b"}) {
            char name[64];
            std::snprintf(name, sizeof name, "_card_%02d_%s.png", card, side);
            char english[64];
            std::snprintf(english, sizeof english, "en_card_%02d_%s.png", card, side);
            const std::filesystem::path link = folder / "flashcard" / name;
            std::filesystem::remove(link, error);
            std::filesystem::create_symlink(bench_support::stagedAssetRoot() / "flashcard" / english, link,
                                            error);
        }
    }
    return folder.string() + "/";
}

// What a frame shows: the distinct textures of the visible sprites that reach
// into the window, and the blend changes between them in drawing order.
struct OnScreen {
    std::set<const engine::Texture2D*> textures;
    int blendChanges = 0;
    bool hasBlend = false;
    engine::BlendFunc lastBlend;
};

void gatherOnScreen(const engine::Node* node, OnScreen& seen) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        sprite != nullptr && sprite->getTexture()) {
        const engine::Size size = sprite->getContentSize();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const engine::Vec2 corner :
             {engine::Vec2(0.f, 0.f), engine::Vec2(size.width, 0.f), engine::Vec2(0.f, size.height),
              engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 world = sprite->convertToWorldSpace(corner);
            left = std::min(left, world.x);
            right = std::max(right, world.x);
            bottom = std::min(bottom, world.y);
            top = std::max(top, world.y);
        }
        if (right > 0.f && left < kWidth && top > 0.f && bottom < kHeight) {
            seen.textures.insert(sprite->getTexture());
            if (seen.hasBlend && sprite->getBlendFunc() != seen.lastBlend) {
                ++seen.blendChanges;
            }
            seen.hasBlend = true;
            seen.lastBlend = sprite->getBlendFunc();
        }
    }
    for (const engine::Node* child : node->getChildren()) {
        gatherOnScreen(child, seen);
    }
}

void countOnScreen(benchmark::State& state, const engine::Node* scene) {
    OnScreen seen;
    gatherOnScreen(scene, seen);
    state.counters["draw_calls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    state.counters["textures_on_screen"] = static_cast<double>(seen.textures.size());
    state.counters["blend_changes"] = seen.blendChanges;
}

// The director on the window size with the staged assets; false (and the
// state skipped) when something is missing.
bool setUp(benchmark::State& state, bool isDrawn) {
    return bench_support::setUpStagedScene(state, kWidth, kHeight, isDrawn, "flashcard",
                                           {emptyLocaleCards()});
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

FlashCardScene* startFlashCards() {
    auto* scene = dynamic_cast<FlashCardScene*>(GameBaseScene::create(kFlashCardType, 0, true));
    if (scene != nullptr) {
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().tick(0.f);
    }
    return scene;
}

void runCardFrames(benchmark::State& state, bool isDrawn) {
    if (!setUp(state, isDrawn)) {
        return;
    }
    FlashCardScene* scene = startFlashCards();
    if (scene == nullptr || scene->getFlashCardList() == nullptr) {
        state.SkipWithError("the flash cards could not be built");
        tearDown();
        return;
    }
    const auto& cards = scene->getFlashCardList()->getItems();
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFramesPerTurn == 0 && cards.size() > 1) {
            cards[static_cast<std::size_t>(frame / kFramesPerTurn) % 2]->flipCard();
        }
        engine::Director::getInstance().tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
        ++frame;
    }
    countOnScreen(state, scene);
    state.counters["textures_cached"] =
        static_cast<double>(engine::TextureCache::getInstance().getTextureCount());
    tearDown();
}

void BM_FlashCardsTurningLogicFrame(benchmark::State& state) {
    runCardFrames(state, false);
}

void BM_FlashCardsTurningDrawnFrame(benchmark::State& state) {
    runCardFrames(state, true);
}

void BM_CompletionScreenDrawnFrame(benchmark::State& state) {
    if (!setUp(state, true)) {
        return;
    }
    FlashCardScene* scene = startFlashCards();
    if (scene == nullptr) {
        state.SkipWithError("the flash cards could not be built");
        tearDown();
        return;
    }
    scene->setOnCompleteNode();
    scene->setOnCompleteSoundEffects();
    scene->onComplete(0.f);
    engine::Director::getInstance().tick(kFrameSeconds);
    for (auto _ : state) {
        engine::Director::getInstance().tick(kFrameSeconds);
        glFinish();
        // The move to the next game is not part of the frame.
        scene->unscheduleAllSelectors();
    }
    countOnScreen(state, scene);
    tearDown();
}

void BM_FactoryToFirstFrameOfTheFlashCards(benchmark::State& state) {
    if (!setUp(state, true)) {
        return;
    }
    // Once to fill the texture cache, as the home scene's tiles would have.
    startFlashCards();
    engine::Director::getInstance().resetForTests();
    engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    for (auto _ : state) {
        FlashCardScene* scene = startFlashCards();
        engine::Director::getInstance().tick(kFrameSeconds);
        glFinish();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    tearDown();
}

void restartDirector() {
    engine::Director::getInstance().resetForTests();
    engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    engine::AutoreleasePool::getInstance().drain();
}

GameBaseScene* startGame(int type, int index) {
    GameBaseScene* scene = GameBaseScene::create(type, index, true);
    if (scene != nullptr) {
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().tick(0.f);
    }
    return scene;
}

// Arguments: the game type (1 bone dig, 2 touch game) and the album index.
void BM_FactoryToFirstFrameOfAGame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!setUp(state, true)) {
        return;
    }
    const int type = static_cast<int>(state.range(0));
    const int index = static_cast<int>(state.range(1));
    if (startGame(type, index) == nullptr) {
        state.SkipWithError("the game could not be built");
        tearDown();
        return;
    }
    restartDirector();
    GavoSoundManager::unloadAllEffects();
    for (auto _ : state) {
        GameBaseScene* scene = startGame(type, index);
        engine::Director::getInstance().tick(kFrameSeconds);
        glFinish();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        restartDirector();
        GavoSoundManager::unloadAllEffects();
        state.ResumeTiming();
    }
    tearDown();
}

void everyAlbumsGames(benchmark::internal::Benchmark* benchmark) {
    for (int type :
         {static_cast<int>(GameBaseScene::kTypeBoneDig), static_cast<int>(GameBaseScene::kTypeTouch)}) {
        for (int index = 0; index < GameBaseScene::kGameCount; ++index) {
            benchmark->Args({type, index});
        }
    }
}

BENCHMARK(BM_FlashCardsTurningLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlashCardsTurningDrawnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompletionScreenDrawnFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryToFirstFrameOfTheFlashCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactoryToFirstFrameOfAGame)
    ->Apply(everyAlbumsGames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
