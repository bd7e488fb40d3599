/*
 * Plays the bush-sweeping game through simulated touches and clock ticks, then checks the bushes,
 * sounds, timelines, scene changes and cleanup that result. The fixture starts a game, runs it as
 * a scene and copies its bushes into a shared static list. The tap helpers search that list for a
 * point where no other bush interferes, so it must be filled before they are used. Bushes can be
 * thrown only after the pop-in time has been ticked away. Tests that build a game return early
 * when the assets are unavailable.
 */
#include "GameTestFixture.h"

#include "engine/core/TransitionScene.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "games/GameSweep.h"
#include "support/TempPath.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace game_test {
namespace {

constexpr float kPopInSeconds = 0.65f; // the bushes become touchable at 0.6 s
constexpr const char* kRustle = "sound/sweep/bushes.mp3";

class GameSweepTest : public GameTest {
protected:
    // The static bush list and the static scene maker both outlive a single test, so they are
    // reset here, before the base fixture is torn down. Otherwise the references would carry nodes
    // of one test into the next.
    void TearDown() override {
        s_allBushes.clear();
        // A test may have installed a lambda that captures its local variables by reference, and
        // those are gone once the test body returns.
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    // Returns null after recording a failure, because a fatal assertion cannot be used in a
    // function that returns a value. Callers therefore have to check the result themselves.
    GameSweep* startGame(int index = 3) {
        GameSweep* game = GameSweep::create(index);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
            // The copy is taken while all the bushes still stand. The game drops a bush from its
            // own list when it is thrown, yet that bush goes on flying and can still cover others.
            s_allBushes.assign(game->getBushes().begin(), game->getBushes().end());
        }
        return game;
    }
    // A point on `target` that no other bush of the play (standing or flying)
    // covers, so a tap there reaches it; its centre when there is none.
    static engine::Vec2 spotOf(engine::Node* target) {
        // Tries the 11 by 11 inner points of a 12-step grid, so the edges of the picture are never
        // chosen. The first candidate lies at 1/12 of the width and 11/12 of the height. The
        // search starts at the top row and works down.
        constexpr int kSteps = 12;
        const engine::Size size = target->getContentSize();
        for (int row = kSteps - 1; row > 0; --row) {
            for (int column = 1; column < kSteps; ++column) {
                // The conversion uses the node's transform at this moment, so the spot is valid
                // only until the bush moves, wobbles or spins. Work it out again after ticking.
                const engine::Vec2 spot =
                    target->convertToWorldSpace(engine::Vec2(size.width * static_cast<float>(column) / kSteps,
                                                             size.height * static_cast<float>(row) / kSteps));
                if (reachable(spot) && !coveredByAnother(target, spot)) {
                    return spot;
                }
            }
        }
        return centreOf(target);
    }
    // On screen and away from the menu's buttons (top left, and the sides' middle).
    static bool reachable(engine::Vec2 spot) {
        // Fractions of the window let the same limits serve each screen size. In a 1024 by 768
        // window the point (100, 400) gives about 0.10 and 0.52, which falls in the middle band at
        // the left side and is rejected. The top band is excluded at both the left and right
        // sides.
        const engine::Size window = winSize();
        const float fx = spot.x / window.width;
        const float fy = spot.y / window.height;
        const bool nearMenu = (fx < 0.16f || fx > 0.84f) && ((fy > 0.38f && fy < 0.62f) || fy > 0.8f);
        return fx > 0.02f && fx < 0.98f && fy > 0.02f && fy < 0.98f && !nearMenu;
    }
    // Ignores drawing order: a bush behind the target counts as covering it too, which makes the
    // search stricter than needed but independent of layering. Bushes without a parent have left
    // the scene and cannot take a touch, so they are skipped.
    static bool coveredByAnother(const engine::Node* target, engine::Vec2 spot) {
        for (const auto& other : s_allBushes) {
            if (other.get() == target || other->getParent() == nullptr) {
                continue;
            }
            // Testing in the other bush's own space takes its scale and spin into account, which a
            // comparison of upright boxes on screen would not.
            const engine::Vec2 local = other->convertToNodeSpace(spot);
            const engine::Size size = other->getContentSize();
            // The margin of one unit keeps spots off the border, where rounding could give the
            // touch to either bush. A local x of -0.5 still counts as covered.
            if (local.x >= -1.f && local.y >= -1.f && local.x <= size.width + 1.f &&
                local.y <= size.height + 1.f) {
                return true;
            }
        }
        return false;
    }
    // A game whose bushes have popped in and wait to be thrown.
    GameSweep* startPlaying(int index = 3) {
        GameSweep* game = startGame(index);
        if (game != nullptr) {
            tickFor(kPopInSeconds);
            // Drops the sounds of creation and pop-in, so that counts made by a test begin at
            // zero.
            audio().clearCalls();
        }
        return game;
    }
    // The place refers to the bushes still standing, so the same number can mean another bush
    // after a throw. Tests that follow one bush fetch its pointer first. A place beyond the end
    // throws an exception from at().
    static engine::Node* bush(GameSweep* game, int place) {
        return game->getBushes().at(static_cast<std::size_t>(place));
    }
    // Compares texture identity through the cache instead of file names. A path that is not cached
    // gives false, so a sprite without a texture cannot match by both pointers being null.
    [[nodiscard]] static bool shows(const engine::Sprite* sprite, const std::string& path) {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        const engine::Texture2D* texture = cache.textureForKey(cache.keyForPath(path));
        return texture != nullptr && sprite->getTexture() == texture;
    }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    [[nodiscard]] long boings() const {
        const std::vector<std::string> played = playedEffects();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and counts each sound file whose path begins this way.
        return std::count_if(played.begin(), played.end(),
                             [](const std::string& path) { return path.rfind("sound/sweep/boing", 0) == 0; });
    }
    // The timelines are reached through the body's user object. A missing body or manager gives a
    // readable text instead of a crash, so the failed comparison in a test shows the reason.
    static std::string runningTimeline(engine::Node* body) {
        auto* timelines =
            body != nullptr ? dynamic_cast<engine::AnimationManager*>(body->getUserObject()) : nullptr;
        return timelines != nullptr ? timelines->getRunningTimelineName() : std::string("(no timelines)");
    }
    static void throwAll(GameSweep* game) {
        // Iterates over a copy because each tap removes a bush from the game's own list. No time
        // passes between the taps, but spots are still computed one by one, since a thrown bush
        // may already have been shifted.
        const std::vector<engine::Node*> standing = game->getBushes();
        for (engine::Node* each : standing) {
            tap(spotOf(each));
        }
    }

    // Every bush of the play, kept alive to find free spots among them.
    static inline std::vector<engine::RefPtr<engine::Node>> s_allBushes;
};

TEST_F(GameSweepTest, EachIndexBuildsOneOfItsTwoDinosaursBehindHiddenBushes) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        const char* bodyPictures[2]; // of variants 1 and 2
    };
    const Row rows[] = {
        {"index 3", 3, {"game_touch/04/body_11.png", "game_touch/04/body_04.png"}},
        {"index 8", 8, {"game_touch/09/body_09.png", "game_touch/09/body_06.png"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int> variants;
        for (std::int64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE(seed);
            // Seeding before creation makes the choice of variant repeatable. The eight seeds must
            // between them produce both variants, which the set checks after the loop.
            GavoRandom::seedFromSeconds(seed);
            GameSweep* game = GameSweep::create(row.index);
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->getGameType(), GameBaseScene::kTypeTouch);
            EXPECT_EQ(game->getGameIndex(), row.index);
            const int variant = game->getVariant();
            ASSERT_TRUE(variant == 1 || variant == 2) << variant;
            variants.insert(variant);
            ASSERT_NE(game->getBody(), nullptr);
            EXPECT_FALSE(game->getBody()->isVisible());
            ASSERT_EQ(game->getBody()->getChildrenCount(), 1u);
            auto* body = dynamic_cast<engine::Sprite*>(game->getBody()->getChildren().front());
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(shows(body, row.bodyPictures[variant - 1]));
            ASSERT_EQ(game->getBushes().size(), 6u);
            for (engine::Node* each : game->getBushes()) {
                // A new game starts with small, fully transparent bushes that already carry the
                // touch tag, so the tag alone does not tell that a bush can be thrown yet.
                EXPECT_FLOAT_EQ(each->getScaleX(), 0.4f);
                EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(each)->getOpacity(), 0);
                EXPECT_TRUE(each->hasTagStr("gameobj"));
            }
            ASSERT_EQ(game->getDecorations().size(), 3u);
            for (engine::Node* each : game->getDecorations()) {
                EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(each)->getOpacity(), 0);
            }
            EXPECT_EQ(game->getRemainingBushes(), 6);
            // Both indexes take their backgrounds from the first folder.
            EXPECT_EQ(game->getBackgroundPicture().rfind("game_touch/04/bg_", 0), 0u)
                << game->getBackgroundPicture();
            auto* background = dynamic_cast<engine::Sprite*>(findTagged(game->getRootNode(), "spBG"));
            ASSERT_NE(background, nullptr);
            EXPECT_TRUE(shows(background, game->getBackgroundPicture()));
            deliverAsyncTextures();
        }
        EXPECT_EQ(variants.size(), 2u);
    }
}

// Needs no assets, since both functions are static and only map their arguments to paths.
TEST_F(GameSweepTest, VoicesAndBackgroundsFollowTheirTables) {
    struct VoiceRow {
        const char* name;
        int index;
        int variant;
        const char* locale;
        const char* voice;
    };
    const VoiceRow voices[] = {
        {"triceratops", 3, 1, "en", "sound/sweep/imtricera_en.mp3"},
        {"ankylosaurus", 3, 2, "ko", "sound/sweep/imankylo_ko.mp3"},
        {"pteranodon", 8, 1, "ja", "sound/sweep/impteranodon_ja.mp3"},
        {"stegosaurus", 8, 2, "zh", "sound/sweep/imstego_zh.mp3"},
        {"an index without this game", 5, 1, "en", ""},
    };
    for (const VoiceRow& row : voices) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameSweep::dinoVoice(row.index, row.variant, row.locale), row.voice);
    }
    struct BackgroundRow {
        const char* name;
        float pick;
        bool wide;
        const char* picture;
    };
    // The rows pin both limits as exclusive: 0.661 gives pink but 0.66 gives sky, and 0.33 gives
    // orange. The wide flag changes only the ending of the name, not the colour.
    const BackgroundRow backgrounds[] = {
        {"high", 0.9f, false, "game_touch/04/bg_pink.jpg"},
        {"just above the upper bound", 0.661f, false, "game_touch/04/bg_pink.jpg"},
        {"on the upper bound", 0.66f, false, "game_touch/04/bg_sky.jpg"},
        {"middle", 0.5f, true, "game_touch/04/bg_sky_x.png"},
        {"on the lower bound", 0.33f, false, "game_touch/04/bg_orange.jpg"},
        {"zero", 0.f, true, "game_touch/04/bg_orange_x.png"},
    };
    for (const BackgroundRow& row : backgrounds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameSweep::backgroundPicture(row.pick, row.wide), row.picture);
    }
}

TEST_F(GameSweepTest, BushesPopInUntouchableThenWobbleAndTheDinosaurWaitsBehind) {
    if (!requireAssets()) {
        return;
    }
    GameSweep* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/sweep/bgmhide.mp3"});
    tickFor(0.3f);
    // Not yet in play: a tap throws nothing.
    tap(spotOf(bush(game, 0)));
    EXPECT_EQ(game->getRemainingBushes(), 6);
    EXPECT_TRUE(bush(game, 0)->hasTagStr("gameobj"));
    EXPECT_FALSE(game->isStarted());
    EXPECT_FALSE(game->getBody()->isVisible());
    // Together with the 0.3 s above this makes 0.65 s, just past the moment the bushes become
    // touchable.
    tickFor(0.35f);
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(game->getBody()->isVisible());
    EXPECT_EQ(runningTimeline(game->getBody()), "stop");
    for (engine::Node* each : game->getBushes()) {
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(each)->getOpacity(), 255);
        // The wobble may already have begun, so the height is checked as a range, while the width
        // must have settled at exactly 1.
        EXPECT_GE(each->getScaleY(), 0.95f);
        EXPECT_LE(each->getScaleY(), 1.f);
        EXPECT_FLOAT_EQ(each->getScaleX(), 1.f);
    }
    // The decorations fade in from 0.5 s to 1 s.
    EXPECT_GT(dynamic_cast<engine::NodeRGBA*>(game->getDecorations()[0])->getOpacity(), 0);
    // Brings the total to 1.05 s, just after the decorations' fade has ended.
    tickFor(0.4f);
    for (engine::Node* each : game->getDecorations()) {
        EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(each)->getOpacity(), 255);
    }
    // The bushes wobble in height.
    std::set<float> heights;
    // The set keeps distinct values only, so a bush that stood still would leave a single entry
    // after 30 frames.
    for (int i = 0; i < 30; ++i) {
        tick();
        heights.insert(bush(game, 2)->getScaleY());
    }
    EXPECT_GT(heights.size(), 5u);
}

TEST_F(GameSweepTest, BushesRustleEveryThreeSecondsUntilTheLastIsThrown) {
    if (!requireAssets()) {
        return;
    }
    // Creates the game directly instead of using the helper, because the first rustle has to be
    // counted before the scene runs.
    GameSweep* game = GameSweep::create(3);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(timesPlayed(kRustle), 1);
    runScene(game);
    s_allBushes.assign(game->getBushes().begin(), game->getBushes().end());
    // The three waits end at 2.9, 3.1 and 6.1 s, placing the checks on either side of the 3 s mark
    // and just after the 6 s mark.
    tickFor(2.9f);
    EXPECT_EQ(timesPlayed(kRustle), 1);
    tickFor(0.2f);
    EXPECT_EQ(timesPlayed(kRustle), 2);
    tickFor(3.f);
    EXPECT_EQ(timesPlayed(kRustle), 3);
    throwAll(game);
    ASSERT_EQ(game->getRemainingBushes(), 0);
    audio().clearCalls();
    // Two full rustle periods fit into 7 s, so a timer that survived the last throw would be
    // heard.
    tickFor(7.f);
    EXPECT_EQ(timesPlayed(kRustle), 0);
}

TEST_F(GameSweepTest, SwipeThrowsTheBushSpinningInItsDirectionOnTheFirstMove) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        engine::Vec2 swipe; // screen points
        engine::Vec2 direction;
    };
    // The directions are the swipes scaled to length 1: (-30, 30) is about 42.43 long, which gives
    // -0.7071 and 0.7071. The length of the swipe must not affect how far the bush flies.
    const Row rows[] = {
        {"to the right", {40.f, 0.f}, {1.f, 0.f}},
        {"up and left", {-30.f, 30.f}, {-0.70710678f, 0.70710678f}},
        {"down", {0.f, -25.f}, {0.f, -1.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameSweep* game = startPlaying();
        ASSERT_NE(game, nullptr);
        engine::Node* thrown = bush(game, 1);
        const engine::Vec2 start = thrown->getPosition();
        const float halfHeight = thrown->getContentSize().height * 0.5f;
        const engine::Vec2 from = spotOf(thrown);
        touchDown(1, from);
        // A single move is enough: the bush loses its tag, leaves the count and sounds before the
        // finger is lifted.
        touchMove(1, from + row.swipe);
        EXPECT_FALSE(thrown->hasTagStr("gameobj"));
        EXPECT_EQ(game->getRemainingBushes(), 5);
        EXPECT_EQ(boings(), 1);
        // The anchor goes to mid-height so the bush spins about its middle, and the position rises
        // by half the height to match. For a picture 200 high, y grows by 100. Changing one
        // without the other would make the bush jump.
        EXPECT_FLOAT_EQ(thrown->getAnchorPoint().y, 0.5f);
        EXPECT_FLOAT_EQ(thrown->getPosition().y, start.y + halfHeight);
        // Further moves and the release throw nothing more.
        touchMove(1, from + row.swipe + row.swipe);
        touchUp(1, from + row.swipe + row.swipe);
        EXPECT_EQ(game->getRemainingBushes(), 5);
        EXPECT_EQ(boings(), 1);
        tickFor(0.4f); // half way: 512 layout points along the swipe
        const engine::Vec2 moved = thrown->getPosition() - engine::Vec2(start.x, start.y + halfHeight);
        // For the diagonal row the expected shift is about 362 on each axis. The tolerance of 24
        // allows for whole frames and easily separates the directions.
        EXPECT_NEAR(moved.x, row.direction.x * 512.f, 24.f);
        EXPECT_NEAR(moved.y, row.direction.y * 512.f, 24.f);
        EXPECT_GT(std::fabs(thrown->getRotation()), 1.f);
        // The reference keeps the node valid after the game removes it, so its parent can still be
        // read. The flight lasts 0.8 s, and the two waits add up to 0.85 s.
        const engine::RefPtr<engine::Node> keep(thrown);
        tickFor(0.45f);
        EXPECT_EQ(keep->getParent(), nullptr);
        restartDirector();
    }
}

TEST_F(GameSweepTest, ABushIsThrownOnceAndAStrokeThrowsOnlyItsFirstBush) {
    if (!requireAssets()) {
        return;
    }
    GameSweep* game = startPlaying();
    ASSERT_NE(game, nullptr);
    // Bushes 0 and 1 stand side by side: a stroke from 0 over 1 and beyond.
    engine::Node* first = bush(game, 0);
    engine::Node* second = bush(game, 3);
    engine::Node* third = bush(game, 2);
    engine::Node* passed = bush(game, 1);
    // The stroke ends 10 points past the centre of the second bush, so its later moves do cross
    // that bush. It has to stay, because one touch may throw only one bush.
    drag(spotOf(first), centreOf(passed) + engine::Vec2(10.f, 0.f), 6);
    EXPECT_FALSE(first->hasTagStr("gameobj"));
    EXPECT_TRUE(passed->hasTagStr("gameobj"));
    EXPECT_EQ(std::count(game->getBushes().begin(), game->getBushes().end(), first), 0);
    EXPECT_EQ(game->getRemainingBushes(), 5);
    EXPECT_EQ(boings(), 1);
    // Touches on the flying bush are ignored.
    tickFor(0.05f);
    tap(spotOf(first));
    drag(spotOf(first), spotOf(first) + engine::Vec2(0.f, 50.f), 3);
    EXPECT_EQ(game->getRemainingBushes(), 5);
    EXPECT_EQ(boings(), 1);
    // A tap that does not move (on a bush the first one has not reached) throws the bush on release, in some
    // direction.
    const engine::Vec2 start = second->getPosition();
    const float halfHeight = second->getContentSize().height * 0.5f;
    const engine::Vec2 secondSpot = spotOf(second);
    // Pressing alone must not throw, since the game still has to learn whether the finger will
    // move.
    touchDown(2, secondSpot);
    EXPECT_TRUE(second->hasTagStr("gameobj"));
    touchUp(2, secondSpot);
    EXPECT_FALSE(second->hasTagStr("gameobj"));
    EXPECT_EQ(game->getRemainingBushes(), 4);
    EXPECT_EQ(boings(), 2);
    tickFor(0.4f);
    // Without a swipe the direction is not known in advance, so only the distance is checked,
    // against the same 512 points at half time.
    const engine::Vec2 moved = second->getPosition() - engine::Vec2(start.x, start.y + halfHeight);
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 512.f, 24.f);
    // A cancelled touch throws nothing.
    touchDown(3, spotOf(third));
    touchCancel(3, spotOf(third));
    EXPECT_TRUE(third->hasTagStr("gameobj"));
    EXPECT_EQ(game->getRemainingBushes(), 4);
}

TEST_F(GameSweepTest, TheLastBushRevealsTheDinosaurWhoSaysItsNameThenTheNextGameFollows) {
    if (!requireAssets()) {
        return;
    }
    struct Request {
        int type;
        int index;
    };
    std::vector<Request> requests;
    // Stands in for the choice of the next scene: it records what was asked for and returns a
    // playable game, so the scene change can go through. The vector is captured by reference and
    // has to outlive the ticks below.
    GameBaseScene::setSceneMakerForTests([&](int type, int index, bool) -> GameBaseScene* {
        requests.push_back({type, index});
        return GameSweep::create(3);
    });
    setSelectedLocale("ko");
    GameSweep* game = startPlaying(8);
    ASSERT_NE(game, nullptr);
    const char* voice =
        game->getVariant() == 1 ? "sound/sweep/impteranodon_ko.mp3" : "sound/sweep/imstego_ko.mp3";
    // Taking place 0 each time works because every throw removes that bush from the list. Five
    // throws leave one of the six, and the dinosaur must still be waiting.
    for (int i = 0; i < 5; ++i) {
        tap(spotOf(bush(game, 0)));
    }
    EXPECT_EQ(runningTimeline(game->getBody()), "stop");
    EXPECT_EQ(timesPlayed(voice), 0);
    ASSERT_EQ(game->getBushes().size(), 1u);
    tap(spotOf(bush(game, 0)));
    EXPECT_EQ(game->getRemainingBushes(), 0);
    EXPECT_TRUE(game->getBushes().empty());
    EXPECT_EQ(timesPlayed(voice), 1);
    EXPECT_EQ(runningTimeline(game->getBody()), "mov");
    for (engine::Node* each : game->getDecorations()) {
        EXPECT_FALSE(each->isVisible());
    }
    // The dinosaur keeps jumping: its one-second timeline starts again.
    tickFor(1.5f);
    EXPECT_EQ(runningTimeline(game->getBody()), "mov");
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    // Clears the boings, rustles and the dinosaur's voice, so the completion sounds can be
    // compared as an exact, ordered list.
    audio().clearCalls();
    // The completion is still hidden 1.5 s after the last throw and must be visible by 3.1 s.
    tickFor(1.6f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{game->getCompleteSoundPath(), game->getCompleteVoicePath()}));
    EXPECT_TRUE(requests.empty());
    // By 8.3 s after the last throw exactly one request must have been made, for index 9, the one
    // after the played index 8.
    tickFor(5.2f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, GameBaseScene::kTypeTouch);
    EXPECT_EQ(requests[0].index, 9);
}

TEST_F(GameSweepTest, BackgroundFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        WindowSize window;
        float layoutScale;
        bool wide;
    };
    const Row rows[] = {
        {screenSizes()[0], 2.f, false},
        {screenSizes()[1], 1.40625f, false},
        {screenSizes()[2], 1.875f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.name);
        // The window is sized before creation because the game's scale and choice of background
        // depend on it.
        setWindowSize(row.window.width, row.window.height);
        GameSweep* game = GameSweep::create(3);
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.layoutScale);
        EXPECT_FLOAT_EQ(game->getRootNode()->getScale(), row.layoutScale);
        std::vector<engine::Node*> backgrounds;
        // Collects every match instead of the first one, to prove that there is exactly one
        // background.
        GavoUtil::findAllChildsByTag(game->getRootNode(), "spBG", backgrounds);
        ASSERT_EQ(backgrounds.size(), 1u);
        auto* background = dynamic_cast<engine::Sprite*>(backgrounds[0]);
        ASSERT_NE(background, nullptr);
        const std::string& picture = game->getBackgroundPicture();
        // The length check comes first because the subtraction is unsigned: for a shorter name it
        // would wrap round and compare() would throw.
        EXPECT_EQ(picture.size() > 6 && picture.compare(picture.size() - 6, 6, "_x.png") == 0, row.wide)
            << picture;
        EXPECT_TRUE(shows(background, picture));
        // The scaled picture has to cover the whole design area, or bare edges would show. Half a
        // unit is allowed for rounding.
        EXPECT_GE(background->getContentSize().width * background->getScaleX() + 0.5f,
                  game->getDesignSize().width);
        EXPECT_GE(background->getContentSize().height * background->getScaleY() + 0.5f,
                  game->getDesignSize().height);
        deliverAsyncTextures();
    }
}

TEST_F(GameSweepTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    // Each row brings the game to a different moment at which it still has work pending, and the
    // scene is then replaced in the middle of it.
    struct Row {
        const char* name;
        std::function<void(GameSweep*)> play;
    };
    const Row rows[] = {
        {"while the bushes pop in", [](GameSweep*) { tickFor(0.2f); }},
        {"while a bush flies",
         [](GameSweep* game) {
             tickFor(kPopInSeconds);
             tap(spotOf(bush(game, 3)));
             tickFor(0.2f);
         }},
        {"while the completion waits",
         [](GameSweep* game) {
             tickFor(kPopInSeconds);
             throwAll(game);
             tickFor(1.f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The bushes a previous row kept for its taps hold their picture.
        s_allBushes.clear();
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        // The baseline is taken after pending loads are delivered and unused textures dropped, so
        // that only textures left by this row can raise the later count.
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameSweep* game = startGame();
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            // The nodes are collected before leaving, so they can still be questioned after the
            // scene is gone. The block ends their lifetime before textures are counted.
            const auto nodes = collectNodes(game);
            // Guards against an empty test: if nothing were running at this moment, finding
            // nothing left over would prove nothing.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            // The replacement takes effect during the following ticks, and draining the pool then
            // releases objects that were waiting for it.
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        // Bushes held by the static list would keep their textures in use and spoil the count
        // below.
        s_allBushes.clear();
        audio().clearCalls();
        // Long enough for two rustles and for the completion, which comes about 3 s after the last
        // throw, so a forgotten timer would be heard.
        tickFor(7.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        restartDirector();
    }
}

TEST_F(GameSweepTest, BrokenLayoutStillBringsUpTheSceneWithItsMenu) {
    if (!requireAssets()) {
        return;
    }
    const std::string folder = testing_support::uniqueTempPath("broken-sweep") + "/";
    std::filesystem::create_directories(folder + "game_touch/04");
    // Both layouts are replaced because the variant is picked at random and either file may be
    // asked for.
    for (const char* name : {"04_1.ccbi", "04_2.ccbi"}) {
        std::ofstream(folder + "game_touch/04/" + name, std::ios::binary) << "not a layout";
    }
    // The folder with the broken files comes first and hides the real layouts, while everything
    // else is still found in the asset folder.
    engine::FileUtils::getInstance().setSearchPaths({folder, assetRoot()});
    GameSweep* game = startGame();
    ASSERT_NE(game, nullptr);
    tickFor(1.f);
    EXPECT_TRUE(m_log.contains(".ccbi"));
    EXPECT_NE(findTagged(game, GameBaseScene::kGameMenuTag), nullptr);
    EXPECT_TRUE(game->getBushes().empty());
    tap(engine::Vec2(512.f, 200.f));
    // Five seconds have now passed, more than a finished game needs to show its completion. Having
    // no bushes must not count as having thrown them all. The completion node may be absent
    // altogether.
    tickFor(4.f);
    EXPECT_FALSE(game->getCompleteNode() != nullptr && game->getCompleteNode()->isVisible());
}

TEST_F(GameSweepTest, StormOfTapsSwipesAndBackKeepsTheCountConsistent) {
    if (!requireAssets()) {
        return;
    }
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameSweep::create(8); });
    // The fixed seed makes the generator produce the same sequence on each run, which helps to
    // repeat a failure.
    std::mt19937 random(20240614);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    std::uniform_int_distribution<int> place(0, 5);
    GameSweep* game = startGame();
    ASSERT_NE(game, nullptr);
    int visits = 1;
    int completions = 0;
    for (int step = 0; step < 5000; ++step) {
        // Going back can leave the game, and then a new one is started. A transition is left to
        // finish, because the game is only on its way in or out.
        if (dynamic_cast<GameSweep*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            restartDirector();
            game = startGame();
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        auto* running = dynamic_cast<GameSweep*>(runningScene());
        const int what = kind(random);
        // Of the 200 equally likely values, 80 tap a standing bush, 50 tap anywhere, 68 drag and 2
        // press back. When no bush can be tapped, the first group falls through to a random tap.
        if (what < 80 && running != nullptr && !running->getBushes().empty()) {
            const std::size_t count = running->getBushes().size();
            // The remainder keeps the place within the bushes still standing: with 4 left, place 5
            // becomes 1.
            tap(spotOf(running->getBushes()[static_cast<std::size_t>(place(random)) % count]));
        } else if (what < 130) {
            tap(engine::Vec2(x(random), y(random)));
        } else if (what < 198) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
        // Looked up again because the ticks may have replaced the scene, and the earlier pointer
        // could then refer to a deleted game.
        if (running = dynamic_cast<GameSweep*>(runningScene()); running != nullptr) {
            // The rule checked after every step is that a listed bush is still tagged and in the
            // scene, and that the counter equals the length of the list.
            for (engine::Node* each : running->getBushes()) {
                ASSERT_TRUE(each->hasTagStr("gameobj"));
                ASSERT_NE(each->getParent(), nullptr);
            }
            ASSERT_EQ(running->getRemainingBushes(), static_cast<int>(running->getBushes().size()));
            ASSERT_GE(running->getRemainingBushes(), 0);
            if (running->getRemainingBushes() == 0 && running->getCompleteNode() != nullptr &&
                running->getCompleteNode()->isVisible()) {
                // Counts the steps that see the completion, not the finished games, so one game
                // can add several.
                ++completions;
            }
        }
    }
    // The first game counts as a visit, so more than 3 means at least three restarts. Both checks
    // make sure the storm really reached leaving and completing a game.
    EXPECT_GT(visits, 3);
    EXPECT_GT(completions, 0);
}

} // namespace
} // namespace game_test
