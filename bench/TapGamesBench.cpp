// Five touch games on the staged assets at 2960x1440, the largest screen the
// scenes are made for, one frame of play each, without and with a headless
// GL ES 2 context (glFinish), with the heap allocations per played frame, the
// games played and (when drawn) the draw calls of the last frame as counters:
//  - the hammer dig: a stone is tapped every ten frames until it breaks, the
//    bones fly to the skeleton and bugs run off;
//  - the sweep: a bush is swiped away from the middle every twenty frames, so
//    the thrown ones spin off while the others wobble, then the dinosaur jumps;
//  - the feed: the item flying longest on screen is tapped every fifteen
//    frames and flies into the mouth while more come;
//  - the find-the-things game: an object is tapped every half second and hops
//    into the row, then the egg hatches;
//  - the head-butt: the side of the creature coming first is tapped as soon
//    as it is within reach, so creatures come, walk and are sent flying.
// A new game starts, off the clock, once one has reached its end (for the dig,
// the site giving way to the living dinosaur; for the others, the completion
// screen). The frames before a touch can land (the bushes' pop-in, the
// mother's walk-in) are ticked off the clock too.
//
// No Java host runs here, so every tutorial is shown again on each visit (the
// taps end it as a child would) and the selected locale reads empty: the
// voices of that empty locale are links to the English ones in a folder
// searched before the staged root. The catalogue holds the feed's and the
// head-butt's albums. The staged root is <build>/assets beside this program's
// folder; without it the cases are skipped.
#include "core/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "framework/GavoRandom.h"
#include "framework/GavoUtil.h"
#include "games/GameBoneDigBrake.h"
#include "games/GameFeed.h"
#include "games/GameFindEgg.h"
#include "games/GameHeading.h"
#include "games/GameSweep.h"

#include "bench/StagedSceneSetup.h"
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        // Out of memory ends the benchmark; nothing here throws.
        std::abort();
    }
    return memory;
}

// The replaced operator new takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kWidth = 2960;
constexpr int kHeight = 1440;
constexpr float kFrameSeconds = 1.f / 60.f;
// The same draws on every run, so the runs play the same games.
constexpr std::int64_t kSeed = 20240601;
// Taps keep this share of the window away from its edges.
constexpr float kEdgeShare = 0.02f;
// And this many points away from the menu's buttons.
constexpr float kMenuMargin = 20.f;
// Tap spots are tried on a grid of this many steps across a node.
constexpr int kSpotSteps = 6;
// Every drawn run plays this many frames: two whole games of the longest, the
// feed (about 1300 frames). A time limit would end it after one game or less,
// as the headless context's glFinish makes a drawn frame last many times its
// processor time on this thread.
constexpr benchmark::IterationCount kDrawnFrames = 2600;

// The voices these games name after the selected locale, without it.
constexpr const char* kLocaleVoices[] = {
    "sound/bone/doinggreat_g", "sound/bone/doinggreat_b", "sound/bone/almostdone_g",
    "sound/bone/almostdone_b", "sound/sweep/imtricera",   "sound/sweep/imankylo",
    "sound/egg/maiaegg",       "sound/egg/thankyoumaia",
};

// A folder whose "<voice>_.ogg" link to the English voices.
std::string emptyLocaleVoices() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dino-tapgames-bench";
    std::error_code error;
    for (const char* voice : kLocaleVoices) {
        const std::filesystem::path link = folder / (std::string(voice) + "_.ogg");
        std::filesystem::create_directories(link.parent_path(), error);
        std::filesystem::remove(link, error);
        std::filesystem::create_symlink(bench_support::stagedAssetRoot() / (std::string(voice) + "_en.ogg"),
                                        link, error);
    }
    return folder.string() + "/";
}

// The albums the feed (1) and the head-butt (7) launch nothing without.
void fillCatalogue() {
    DataManager::shareInstance()->parseData(
        R"({"album_list": [{"album_item_id": 1, "lang": "en"}, {"album_item_id": 7, "lang": "en"}]})");
}

bool setUp(benchmark::State& state, bool isDrawn) {
    if (!bench_support::setUpStagedScene(state, kWidth, kHeight, isDrawn,
                                         std::filesystem::path("game_touch") / "07", {emptyLocaleVoices()})) {
        return false;
    }
    fillCatalogue();
    GavoRandom::seedFromSeconds(kSeed);
    return true;
}

void tearDown() {
    engine::Director::getInstance().resetForTests();
    engine::AutoreleasePool::getInstance().drain();
    DataManager::shareInstance()->clearDatas();
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}

// A fresh game of `index` on the stage, ticked through `openingFrames` frames.
template <typename Game> Game* startGame(int index, int openingFrames) {
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    director.setOpenGLView(&engine::GLView::getInstance());
    engine::AutoreleasePool::getInstance().drain();
    Game* game = Game::create(index);
    if (game != nullptr) {
        director.runWithScene(game);
        director.tick(0.f);
        for (int frame = 0; frame < openingFrames; ++frame) {
            director.tick(kFrameSeconds);
        }
    }
    return game;
}

// True once the completion screen is up or the game has left the stage.
bool hasEnded(const GameBaseScene* game) {
    const engine::Node* complete = game->getCompleteNode();
    return (complete != nullptr && complete->isVisible()) ||
           engine::Director::getInstance().getRunningScene() != game;
}

// --- Touches ---------------------------------------------------------------------------

// Touch phases in view pixels (origin top-left), as the host hands them on.
using TouchPhase = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);

// One phase of the touch at `at` (GL points, origin bottom-left).
void send(TouchPhase phase, engine::Vec2 at) {
    const int id = 1;
    const float viewY = static_cast<float>(kHeight) - at.y;
    (engine::Director::getInstance().getTouchDispatcher()->*phase)(1, &id, &at.x, &viewY);
}

void tap(engine::Vec2 at) {
    send(&engine::TouchDispatcher::touchesBegan, at);
    send(&engine::TouchDispatcher::touchesEnded, at);
}

// The buttons of a game's menu, looked up once per game: a tap on one would
// leave the game, and looking them up on every tap would walk the scene.
class MenuButtons {
public:
    MenuButtons() = default;
    explicit MenuButtons(GameBaseScene* game) {
        engine::Node* menu = GavoUtil::findFirstChildByTag(game, GameBaseScene::kGameMenuTag, false);
        const char* const tags[] = {GameBaseScene::kHomeButtonTag, GameBaseScene::kPrevButtonTag,
                                    GameBaseScene::kNextButtonTag};
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            m_buttons[i] = menu != nullptr ? GavoUtil::findFirstChildByTag(menu, tags[i], false) : nullptr;
        }
    }
    [[nodiscard]] bool isOnAButton(engine::Vec2 at) const {
        for (const engine::Node* button : m_buttons) {
            if (button == nullptr || !button->isVisible() || button->getParent() == nullptr) {
                continue;
            }
            const engine::Rect box = button->boundingBox();
            const engine::Rect grown(box.origin.x - kMenuMargin, box.origin.y - kMenuMargin,
                                     box.size.width + 2.f * kMenuMargin, box.size.height + 2.f * kMenuMargin);
            if (grown.containsPoint(button->getParent()->convertToNodeSpace(at))) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<const engine::Node*, 3> m_buttons{};
};

// Inside the window, clear of its edges, and off the menu: a tap there stays in the game.
bool isReachable(const MenuButtons& menu, engine::Vec2 at) {
    const float fx = at.x / static_cast<float>(kWidth);
    const float fy = at.y / static_cast<float>(kHeight);
    return fx > kEdgeShare && fx < 1.f - kEdgeShare && fy > kEdgeShare && fy < 1.f - kEdgeShare &&
           !menu.isOnAButton(at);
}

// A reachable point of `node`'s rectangle where `isFree` holds, on a grid over
// it from the top row down, starting at the `attempt`-th point so a tap that
// did not land can try another. False when there is none.
template <typename IsFree>
bool findSpot(const MenuButtons& menu, const engine::Node* node, int attempt, IsFree isFree,
              engine::Vec2& spot) {
    constexpr int kPoints = (kSpotSteps - 1) * (kSpotSteps - 1);
    const engine::Size size = node->getContentSize();
    for (int i = 0; i < kPoints; ++i) {
        const int point = (attempt + i) % kPoints;
        const float column = static_cast<float>(point % (kSpotSteps - 1) + 1) / kSpotSteps;
        const float row = static_cast<float>(kSpotSteps - 1 - point / (kSpotSteps - 1)) / kSpotSteps;
        const engine::Vec2 at =
            node->convertToWorldSpace(engine::Vec2(size.width * column, size.height * row));
        if (isReachable(menu, at) && isFree(at)) {
            spot = at;
            return true;
        }
    }
    return false;
}

bool findSpot(const MenuButtons& menu, const engine::Node* node, int attempt, engine::Vec2& spot) {
    return findSpot(
        menu, node, attempt, [](engine::Vec2) { return true; }, spot);
}

bool contains(const engine::Node* node, engine::Vec2 at) {
    const engine::Vec2 local = node->convertToNodeSpace(at);
    const engine::Size size = node->getContentSize();
    return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
}

// --- The players -----------------------------------------------------------------------
// Each starts a game (`start`), touches it as a child would before frame
// `frame` is ticked (`play`) and says when the game has reached its end.

// Hammers the stones in their shuffled order, one tap every kFramesPerTap.
class HammerDigPlayer {
public:
    static constexpr int kIndex = 0;
    static constexpr int kFramesPerTap = 10;

    bool start() {
        m_game = startGame<GameBoneDigBrake>(kIndex, 0);
        if (m_game == nullptr) {
            return false;
        }
        m_menu = MenuButtons(m_game);
        m_attempt = 0;
        return !m_game->getStones().empty();
    }
    void play(int frame) {
        if (frame % kFramesPerTap != 0) {
            return;
        }
        engine::Node* stone = nextStone();
        engine::Vec2 at;
        if (stone == nullptr || !findSpot(m_menu, stone, m_attempt, at)) {
            return;
        }
        const int before = GameBoneDigBrake::tapsLeft(stone);
        tap(at);
        // Another stone lay on top there: the next tap goes elsewhere.
        if (stone->hasTagStr(GameBoneDigBrake::kStoneTag) && GameBoneDigBrake::tapsLeft(stone) == before) {
            ++m_attempt;
        }
    }
    [[nodiscard]] bool isOver() const { return m_game->isFinished(); }

private:
    [[nodiscard]] engine::Node* nextStone() const {
        for (engine::Node* stone : m_game->getStones()) {
            if (stone->hasTagStr(GameBoneDigBrake::kStoneTag)) {
                return stone;
            }
        }
        return nullptr;
    }

    GameBoneDigBrake* m_game = nullptr;
    MenuButtons m_menu;
    int m_attempt = 0;
};

// Swipes one bush every kFramesPerSwipe: down on a spot no other bush covers,
// kSwipeMoves moves away from the middle, up.
class SweepPlayer {
public:
    static constexpr int kIndex = 3;
    // The bushes can be touched from 0.6 s on.
    static constexpr int kPopInFrames = 39;
    static constexpr int kFramesPerSwipe = 20;
    static constexpr int kSwipeMoves = 3;
    static constexpr float kSwipeStep = 60.f;

    bool start() {
        m_game = startGame<GameSweep>(kIndex, kPopInFrames);
        if (m_game == nullptr) {
            return false;
        }
        m_menu = MenuButtons(m_game);
        m_allBushes.assign(m_game->getBushes().begin(), m_game->getBushes().end());
        return !m_allBushes.empty();
    }
    void play(int frame) {
        const int step = frame % kFramesPerSwipe;
        if (step == 0) {
            m_isSwiping = beginSwipe();
        } else if (m_isSwiping && step <= kSwipeMoves) {
            m_at = engine::Vec2(m_at.x + m_direction.x * kSwipeStep, m_at.y + m_direction.y * kSwipeStep);
            send(&engine::TouchDispatcher::touchesMoved, m_at);
        } else if (m_isSwiping) {
            send(&engine::TouchDispatcher::touchesEnded, m_at);
            m_isSwiping = false;
        }
    }
    [[nodiscard]] bool isOver() const { return hasEnded(m_game); }

private:
    bool beginSwipe() {
        if (m_game->getBushes().empty()) {
            return false;
        }
        const engine::Node* bush = m_game->getBushes().front();
        const auto isUncovered = [this, bush](engine::Vec2 at) { return !isCoveredByAnother(bush, at); };
        if (!findSpot(m_menu, bush, 0, isUncovered, m_at)) {
            return false;
        }
        const engine::Vec2 away(m_at.x - kWidth * 0.5f, m_at.y - kHeight * 0.5f);
        const float length = std::hypot(away.x, away.y);
        m_direction = length > 1.f ? engine::Vec2(away.x / length, away.y / length) : engine::Vec2(0.f, 1.f);
        send(&engine::TouchDispatcher::touchesBegan, m_at);
        return true;
    }
    // Whether a bush other than `bush`, standing or still flying, lies over `at`.
    [[nodiscard]] bool isCoveredByAnother(const engine::Node* bush, engine::Vec2 at) const {
        for (const auto& other : m_allBushes) {
            if (other.get() != bush && other->getParent() != nullptr && contains(other.get(), at)) {
                return true;
            }
        }
        return false;
    }

    GameSweep* m_game = nullptr;
    MenuButtons m_menu;
    // Every bush of the game, kept alive as thrown ones leave the tree.
    std::vector<engine::RefPtr<engine::Node>> m_allBushes;
    bool m_isSwiping = false;
    engine::Vec2 m_at;
    engine::Vec2 m_direction;
};

// Taps the item that has flown longest among those on screen, one every kFramesPerTap.
class FeedPlayer {
public:
    static constexpr int kIndex = 0;
    static constexpr int kFramesPerTap = 15;

    bool start() {
        m_game = startGame<GameFeed>(kIndex, 0);
        if (m_game == nullptr) {
            return false;
        }
        m_menu = MenuButtons(m_game);
        return m_game->getRootNode() != nullptr;
    }
    void play(int frame) {
        if (frame % kFramesPerTap != 0 || m_game->getRootNode() == nullptr) {
            return;
        }
        m_items.clear();
        GavoUtil::findAllChildsByTag(m_game->getRootNode(), GameFeed::kFoodTag, m_items);
        for (const engine::Node* item : m_items) {
            engine::Vec2 at;
            if (findSpot(m_menu, item, 0, at)) {
                tap(at);
                return;
            }
        }
    }
    [[nodiscard]] bool isOver() const { return hasEnded(m_game); }

private:
    GameFeed* m_game = nullptr;
    MenuButtons m_menu;
    std::vector<engine::Node*> m_items; // kept, so looking for items allocates nothing
};

// Taps the objects in layout order, one every kFramesPerTap.
class FindThingsPlayer {
public:
    static constexpr int kIndex = 4;
    // The objects can be touched once the mother has walked in, at 2.1 s.
    static constexpr int kWalkInFrames = 129;
    static constexpr int kFramesPerTap = 30;

    bool start() {
        m_game = startGame<GameFindEgg>(kIndex, kWalkInFrames);
        if (m_game == nullptr) {
            return false;
        }
        m_menu = MenuButtons(m_game);
        return !m_game->getObjects().empty();
    }
    void play(int frame) {
        if (frame % kFramesPerTap != 0) {
            return;
        }
        for (const engine::Node* object : m_game->getObjects()) {
            engine::Vec2 at;
            if (object->hasTagStr(GameFindEgg::kObjectTag) && findSpot(m_menu, object, 0, at)) {
                tap(at);
                return;
            }
        }
    }
    [[nodiscard]] bool isOver() const { return hasEnded(m_game); }

private:
    GameFindEgg* m_game = nullptr;
    MenuButtons m_menu;
};

// Butts towards the creature coming first once it is within the game's reach
// (where the tutorial holds the first one), at most once every kFramesPerButt.
class HeadButtPlayer {
public:
    static constexpr int kIndex = 6;
    static constexpr int kFramesPerButt = 12;
    static constexpr float kLeftTapShare = 0.3f;
    static constexpr float kRightTapShare = 0.7f;
    static constexpr float kTapHeightShare = 0.6f;

    bool start() {
        m_game = startGame<GameHeading>(kIndex, 0);
        if (m_game == nullptr) {
            return false;
        }
        m_menu = MenuButtons(m_game);
        m_enemyLayer = m_game->getEnemyLayer();
        m_lastButt = -kFramesPerButt;
        return m_enemyLayer != nullptr;
    }
    void play(int frame) {
        if (frame - m_lastButt < kFramesPerButt) {
            return;
        }
        const engine::Node* creature = comingFirst();
        if (creature == nullptr) {
            return;
        }
        const float x = creature->getPosition().x;
        if (x == 0.f || std::abs(x) >= GameHeading::kReach) {
            return;
        }
        const engine::Vec2 at((x < 0.f ? kLeftTapShare : kRightTapShare) * kWidth, kTapHeightShare * kHeight);
        if (isReachable(m_menu, at)) {
            tap(at);
            m_lastButt = frame;
        }
    }
    [[nodiscard]] bool isOver() const { return hasEnded(m_game); }

private:
    // The oldest creature that can still be hit, as the game picks it.
    [[nodiscard]] const engine::Node* comingFirst() const {
        for (const engine::Node* creature : m_enemyLayer->getChildren()) {
            if (creature->hasTagStr(GameHeading::kEnemyTag)) {
                return creature;
            }
        }
        return nullptr;
    }

    GameHeading* m_game = nullptr;
    MenuButtons m_menu;
    // Looked up once: the game's own look-up walks the layout.
    const engine::Node* m_enemyLayer = nullptr;
    int m_lastButt = 0;
};

// --- The frames ------------------------------------------------------------------------

template <typename Player> void playFrames(benchmark::State& state, bool isDrawn) {
    if (!setUp(state, isDrawn)) {
        return;
    }
    Player player;
    if (!player.start()) {
        state.SkipWithError("the game could not be built");
        tearDown();
        return;
    }
    const std::uint64_t allocationsBefore = g_allocations.load();
    std::uint64_t allocationsOffTheClock = 0;
    int games = 0;
    int frame = 0;
    for (auto _ : state) {
        player.play(frame);
        engine::Director::getInstance().tick(kFrameSeconds);
        if (isDrawn) {
            glFinish();
        }
        ++frame;
        if (player.isOver()) {
            state.PauseTiming();
            const std::uint64_t restartBefore = g_allocations.load();
            const bool isRestarted = player.start();
            allocationsOffTheClock += g_allocations.load() - restartBefore;
            ++games;
            frame = 0;
            state.ResumeTiming();
            if (!isRestarted) {
                state.SkipWithError("the game could not be built again");
                break;
            }
        }
    }
    if (isDrawn) {
        state.counters["draw_calls"] = engine::Renderer::getInstance().getDrawCallsLastFrame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - allocationsBefore - allocationsOffTheClock) /
        static_cast<double>(state.iterations());
    state.counters["games_played"] = games;
    tearDown();
}

void BM_HammerDigLogicFrame(benchmark::State& state) {
    playFrames<HammerDigPlayer>(state, false);
}

void BM_HammerDigDrawnFrame(benchmark::State& state) {
    playFrames<HammerDigPlayer>(state, true);
}

void BM_SweepLogicFrame(benchmark::State& state) {
    playFrames<SweepPlayer>(state, false);
}

void BM_SweepDrawnFrame(benchmark::State& state) {
    playFrames<SweepPlayer>(state, true);
}

void BM_FeedLogicFrame(benchmark::State& state) {
    playFrames<FeedPlayer>(state, false);
}

void BM_FeedDrawnFrame(benchmark::State& state) {
    playFrames<FeedPlayer>(state, true);
}

void BM_FindThingsLogicFrame(benchmark::State& state) {
    playFrames<FindThingsPlayer>(state, false);
}

void BM_FindThingsDrawnFrame(benchmark::State& state) {
    playFrames<FindThingsPlayer>(state, true);
}

void BM_HeadButtLogicFrame(benchmark::State& state) {
    playFrames<HeadButtPlayer>(state, false);
}

void BM_HeadButtDrawnFrame(benchmark::State& state) {
    playFrames<HeadButtPlayer>(state, true);
}

BENCHMARK(BM_HammerDigLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HammerDigDrawnFrame)->Unit(benchmark::kMicrosecond)->Iterations(kDrawnFrames);
BENCHMARK(BM_SweepLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepDrawnFrame)->Unit(benchmark::kMicrosecond)->Iterations(kDrawnFrames);
BENCHMARK(BM_FeedLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FeedDrawnFrame)->Unit(benchmark::kMicrosecond)->Iterations(kDrawnFrames);
BENCHMARK(BM_FindThingsLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindThingsDrawnFrame)->Unit(benchmark::kMicrosecond)->Iterations(kDrawnFrames);
BENCHMARK(BM_HeadButtLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadButtDrawnFrame)->Unit(benchmark::kMicrosecond)->Iterations(kDrawnFrames);

} // namespace

BENCHMARK_MAIN();
