/*
 * Plays the card-matching scene through simulated frames and taps, from the deal and the opening
 * show to found and wrong pairs, completion and leaving. The deal is random, so tests look up
 * matching or differing places with pairOf and do not rely on fixed ones. Which side a card shows
 * is read from the sign of its horizontal scale, and its picture by comparing textures with the
 * cache. Taps count only once the show is over, so most tests first tick kShowSeconds, and they
 * allow kTurnSeconds for a turn before judging its result. Tests that run several games in one
 * body reset the Director between them or only create the scenes without running them.
 */
#include "GameTestFixture.h"

#include "engine/core/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "games/GameFlipCard.h"
#include "support/TempPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace game_test {
namespace {

constexpr float kTurnSeconds = 0.45f; // two half turns of 0.2 s, and a frame to spare
// The same total as the opening-show test ticks in its steps: 0.6 + 0.3 + 1.1 + 1.6 s.
constexpr float kShowSeconds = 3.6f;  // the opening show until play begins

class GameFlipCardTest : public GameTest {
protected:
    // The maker is set through a static call and would otherwise stay in place for the next test.
    void TearDown() override {
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }
    GameFlipCard* startGame() {
        GameFlipCard* game = GameFlipCard::create(11);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            runScene(game);
        }
        return game;
    }
    // A game whose opening show is over.
    GameFlipCard* startPlaying() {
        GameFlipCard* game = startGame();
        if (game != nullptr) {
            tickFor(kShowSeconds);
            // The show has sounds of its own. Dropping them lets the tests compare the whole list
            // of effects with what their taps caused.
            audio().clearCalls();
        }
        return game;
    }
    // Places run from left to right, the upper row first: 0 to 3 above, 4 to 7 below.
    static engine::Sprite* card(GameFlipCard* game, int place) {
        return game->getCardNodes().at(static_cast<std::size_t>(place));
    }
    static void tapCard(GameFlipCard* game, int place) { tap(centreOf(card(game, place))); }
    // Two places holding the same dinosaur, or two holding different ones.
    static std::pair<int, int> pairOf(GameFlipCard* game, bool same, int skipPairsOf = -1) {
        const std::vector<int>& values = game->getCardValues();
        for (int a = 0; a < 8; ++a) {
            for (int b = a + 1; b < 8; ++b) {
                const auto av = values[static_cast<std::size_t>(a)];
                // Compares only the first place, which is enough when looking for equal cards, as
                // the second then holds the same value. The default of -1 skips nothing, because
                // dealt values start at 0.
                if (av == skipPairsOf) {
                    continue;
                }
                if ((av == values[static_cast<std::size_t>(b)]) == same) {
                    return {a, b};
                }
            }
        }
        // No places fit. With four pairs on eight cards, a search without a skipped value always
        // finds some.
        return {-1, -1};
    }
    // A turn takes the horizontal scale from 0.5 through zero to -0.5. A card seen exactly
    // edge-on, at zero, still counts as face down.
    [[nodiscard]] static bool facesUp(const engine::Sprite* sprite) { return sprite->getScaleX() < 0.f; }
    [[nodiscard]] static bool shows(const engine::Sprite* sprite, const std::string& path) {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        const engine::Texture2D* texture = cache.textureForKey(cache.keyForPath(path));
        // A picture that is not in the cache gives null. Without the first check, a sprite with no
        // texture would then seem to show it.
        return texture != nullptr && sprite->getTexture() == texture;
    }
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
};

TEST_F(GameFlipCardTest, DealsFourDifferentDinosaursOnTwoCardsEachInTwoRowsOfFour) {
    if (!requireAssets()) {
        return;
    }
    struct Place {
        float x;
        float y;
    };
    // Columns are 215 points apart and centred on zero, and the rows lie 133 points above and
    // below it. Place 6, for example, is the third column of the lower row: -322.5 + 2 * 215 =
    // 107.5.
    const Place places[8] = {{-322.5f, 133.f},  {-107.5f, 133.f},  {107.5f, 133.f},  {322.5f, 133.f},
                             {-322.5f, -133.f}, {-107.5f, -133.f}, {107.5f, -133.f}, {322.5f, -133.f}};
    std::vector<std::vector<int>> deals;
    for (std::int64_t seed : {1, 2, 3, 20240601}) {
        SCOPED_TRACE(seed);
        // Must come before create(), because the cards are already dealt when that returns.
        GavoRandom::seedFromSeconds(seed);
        GameFlipCard* game = GameFlipCard::create(11);
        ASSERT_NE(game, nullptr);
        const std::vector<int>& values = game->getCardValues();
        ASSERT_EQ(values.size(), 8u);
        std::map<int, int> counts;
        for (int value : values) {
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 12);
            ++counts[value];
        }
        // Four different values with a count of two each account for all eight cards. Either check
        // alone would let an uneven deal through.
        EXPECT_EQ(counts.size(), 4u);
        for (const auto& [value, count] : counts) {
            EXPECT_EQ(count, 2) << "dinosaur " << value;
        }
        ASSERT_EQ(game->getCardNodes().size(), 8u);
        for (int j = 0; j < 8; ++j) {
            SCOPED_TRACE(j);
            engine::Sprite* sprite = card(game, j);
            EXPECT_FLOAT_EQ(sprite->getPosition().x, places[j].x);
            EXPECT_FLOAT_EQ(sprite->getPosition().y, places[j].y);
            // Each card has its own height in the drawing order, from 100 to 107, which makes card
            // 7 the topmost.
            EXPECT_EQ(sprite->getZOrder(), 100 + j);
            EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
            EXPECT_TRUE(sprite->hasTagStr("card"));
            EXPECT_TRUE(shows(sprite, "flashcard/card_game_b.png"));
            EXPECT_EQ(GameFlipCard::cardNumber(sprite), values[static_cast<std::size_t>(j)]);
            EXPECT_EQ(sprite->getParent(), game->getRootNode());
        }
        deals.push_back(values);
        // These games are created but never run, so their pending texture loads are delivered
        // before the next deal.
        deliverAsyncTextures();
    }
    // The seeds deal differently.
    std::sort(deals.begin(), deals.end());
    EXPECT_GT(std::unique(deals.begin(), deals.end()) - deals.begin(), 1);
}

TEST_F(GameFlipCardTest, OpeningShowTurnsEveryCardUpOneAfterAnotherThenAllDownBeforePlayBegins) {
    if (!requireAssets()) {
        return;
    }
    GameFlipCard* game = startGame();
    ASSERT_NE(game, nullptr);
    // Checked without a tick in between: the turning sound and the music belong to the start of
    // the scene.
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/flipcard/turn.mp3"});
    EXPECT_EQ(playedMusic(), std::vector<std::string>{"sound/flipcard/bgmmatch.mp3"});
    tickFor(0.6f); // card 0 turned at 0.1 s, card 1 at 0.3 s, card 2 starts at 0.5 s
    EXPECT_TRUE(facesUp(card(game, 0)));
    // File numbers start at 1 and have two digits, while values start at 0. Value 8 gives "09"
    // with the added zero, and value 9 gives "10" without it.
    EXPECT_TRUE(shows(card(game, 0), "flashcard/en_card_" +
                                         std::string(game->getCardValues()[0] < 9 ? "0" : "") +
                                         std::to_string(game->getCardValues()[0] + 1) + "_f.png"));
    // The negative scale mirrors the sprite. Flipping it as well mirrors it back, so the face
    // reads the right way round.
    EXPECT_TRUE(card(game, 0)->isFlipX());
    // Cards start 0.2 s apart, so card 3 starts at 0.7 s and has not moved yet.
    EXPECT_FALSE(facesUp(card(game, 3)));
    EXPECT_EQ(timesPlayed("sound/dinointro/add_short_6.mp3"), 0);
    // The clock now stands at 0.9 s. The second sound falls between this point and the last check
    // at 0.6 s.
    tickFor(0.3f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_short_6.mp3"), 1);
    tickFor(1.1f); // 2.0 s: all up, none of them open for play
    for (engine::Sprite* sprite : game->getCardNodes()) {
        EXPECT_TRUE(facesUp(sprite));
    }
    // Cards turned by the show must not count as opened by the player, or the first taps would be
    // matched against them.
    EXPECT_TRUE(game->getOpenCards().empty());
    // Touches do nothing during the show.
    tapCard(game, 5);
    EXPECT_EQ(game->getFlipCount(), 0);
    EXPECT_FALSE(game->isStarted());
    // Brings the total to 3.6 s. By now each card must be back in the state in which it was dealt,
    // with its "card" tag on and its mirroring off.
    tickFor(1.6f);
    EXPECT_TRUE(game->isStarted());
    for (engine::Sprite* sprite : game->getCardNodes()) {
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
        EXPECT_FALSE(sprite->isFlipX());
        EXPECT_TRUE(sprite->hasTagStr("card"));
        EXPECT_FALSE(sprite->hasTagStr("back"));
        EXPECT_TRUE(shows(sprite, "flashcard/card_game_b.png"));
    }
}

TEST_F(GameFlipCardTest, FoundPairStaysOpenSparklesAndSaysTheName) {
    if (!requireAssets()) {
        return;
    }
    GameFlipCard* game = startPlaying();
    ASSERT_NE(game, nullptr);
    // The deal differs from run to run, so the places are looked up. Place a is the lower of the
    // two and is tapped first.
    const auto [a, b] = pairOf(game, true);
    const int number = game->getCardValues()[static_cast<std::size_t>(a)];
    tapCard(game, a);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sound/flipcard/flip.mp3"});
    tickFor(kTurnSeconds);
    // A card counts as open only when its turn has ended, hence the wait before this check.
    ASSERT_EQ(game->getOpenCards().size(), 1u);
    tapCard(game, b);
    tickFor(kTurnSeconds);
    EXPECT_EQ(game->getMatchedPairs(), 1);
    // Judging a pair sets the flip count back to zero and empties the open cards, which lets the
    // next two cards be turned.
    EXPECT_EQ(game->getFlipCount(), 0);
    EXPECT_TRUE(game->getOpenCards().empty());
    char name[64];
    // Voice files are numbered from 1 with two digits: value 4 is looked for as "05_en.mp3".
    std::snprintf(name, sizeof name, "sound/bone/%02d_en.mp3", number + 1);
    // The whole list is compared, so the order counts too: both flips, then the cheer, then the
    // name. An extra sound would fail the check as well.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"sound/flipcard/flip.mp3", "sound/flipcard/flip.mp3",
                                                         "sound/flipcard/yay_short.mp3", name}));
    for (int place : {a, b}) {
        SCOPED_TRACE(place);
        // The missing tag marks a found card. The last part of this test shows that such a card no
        // longer answers to a tap.
        EXPECT_FALSE(card(game, place)->hasTagStr("card"));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Node* effect = game->getPairEffects()[i];
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->isVisible());
        // The effects follow the tap order: the first lies on the card opened first, the second on
        // its partner.
        EXPECT_EQ(effect->getPosition(), card(game, i == 0 ? a : b)->getPosition());
        // Card 7 is the topmost card, so being above it means being above them all.
        EXPECT_GT(effect->getZOrder(), card(game, 7)->getZOrder());
    }
    // The cards pulse three times and rest face up; the sparkles go.
    tickFor(2.f);
    for (int place : {a, b}) {
        // The pulse changes the scale for a while. Afterwards it must be back at exactly -0.5,
        // which is face up at the dealt size.
        EXPECT_FLOAT_EQ(card(game, place)->getScaleX(), -0.5f);
    }
    EXPECT_FALSE(game->getPairEffects()[0]->isVisible());
    // A found pair can no longer be touched.
    audio().clearCalls();
    tapCard(game, a);
    tickFor(kTurnSeconds);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_TRUE(facesUp(card(game, a)));
    EXPECT_EQ(game->getFlipCount(), 0);
}

TEST_F(GameFlipCardTest, WrongPairShakesAndTurnsBackWhileTouchesWait) {
    if (!requireAssets()) {
        return;
    }
    GameFlipCard* game = startPlaying();
    ASSERT_NE(game, nullptr);
    const auto [a, b] = pairOf(game, false);
    // Kept to show first that the card leaves its place while shaking, and at the end that it
    // returns to it.
    const float ax = card(game, a)->getPosition().x;
    tapCard(game, a);
    // Tapped while the first card is still turning. Both turns are accepted and run side by side,
    // so a single wait covers them.
    tapCard(game, b);
    tickFor(kTurnSeconds);
    EXPECT_TRUE(game->isFrozen());
    EXPECT_EQ(timesPlayed("sound/flipcard/wrong.mp3"), 1);
    EXPECT_EQ(game->getMatchedPairs(), 0);
    tickFor(0.05f);
    EXPECT_NE(card(game, a)->getPosition().x, ax); // shaking
    // Any other card waits too.
    const int other = (a != 0 && b != 0) ? 0 : ((a != 1 && b != 1) ? 1 : 2);
    tapCard(game, other);
    EXPECT_FALSE(facesUp(card(game, other)));
    // Together with the 0.05 s above this makes 0.9 s, more than the 0.78 s of shake and wait. The
    // cards have begun to turn back but are not down yet, though touches are already free again.
    tickFor(0.85f); // shake 0.28 s and 0.5 s wait: both turn back
    EXPECT_FALSE(game->isFrozen());
    EXPECT_EQ(game->getFlipCount(), 0);
    // Lets the turn back finish before scale, tag and picture are compared with the resting state.
    tickFor(kTurnSeconds);
    for (int place : {a, b}) {
        SCOPED_TRACE(place);
        EXPECT_FLOAT_EQ(card(game, place)->getScaleX(), 0.5f);
        EXPECT_TRUE(card(game, place)->hasTagStr("card"));
        EXPECT_TRUE(shows(card(game, place), "flashcard/card_game_b.png"));
    }
    EXPECT_FLOAT_EQ(card(game, a)->getPosition().x, ax);
    // And play goes on.
    tapCard(game, other);
    EXPECT_EQ(game->getFlipCount(), 1);
}

TEST_F(GameFlipCardTest, TouchesThatMayNotTurnACardDoNothing) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        // Taps before the checked one; the checked tap is on `place(game)`.
        std::function<void(GameFlipCardTest&, GameFlipCard*)> before;
        std::function<int(GameFlipCard*)> place;
        // The number of flips the game must still report after the checked tap, which shows that
        // the tap added none.
        int flipCountAfter;
    };
    const Row rows[] = {
        {"the open card again",
         [](GameFlipCardTest&, GameFlipCard* game) {
             tapCard(game, 0);
             tickFor(kTurnSeconds);
         },
         [](GameFlipCard*) { return 0; }, 1},
        {"a card while it turns",
         [](GameFlipCardTest&, GameFlipCard* game) {
             tapCard(game, 0);
             // A half turn takes 0.2 s, so the card is still on its way to the edge-on position
             // when it is tapped again.
             tickFor(0.1f);
         },
         [](GameFlipCard*) { return 0; }, 1},
        {"a third card while two turn",
         [](GameFlipCardTest&, GameFlipCard* game) {
             const auto [a, b] = pairOf(game, false);
             tapCard(game, a);
             tapCard(game, b);
             tickFor(0.1f);
         },
         [](GameFlipCard* game) {
             // Finds the same two places that were tapped before, since the deal has not changed,
             // and returns the first card outside them.
             const auto [a, b] = pairOf(game, false);
             for (int p = 0; p < 8; ++p) {
                 if (p != a && p != b) {
                     return p;
                 }
             }
             return -1;
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameFlipCard* game = startPlaying();
        ASSERT_NE(game, nullptr);
        row.before(*this, game);
        // Asked only after the earlier taps, with the game at hand, because the third row needs to
        // know the deal.
        const int place = row.place(game);
        const float scaleBefore = card(game, place)->getScaleX();
        // Removes the flips of the preparing taps, so that any flip sound found below comes from
        // the checked tap.
        audio().clearCalls();
        tapCard(game, place);
        EXPECT_EQ(game->getFlipCount(), row.flipCountAfter);
        EXPECT_EQ(timesPlayed("sound/flipcard/flip.mp3"), 0);
        // Only the untouched third card can be expected to keep its scale. In the row before, the
        // tapped card is in the middle of its turn and changes anyway.
        if (row.flipCountAfter == 2) {
            tickFor(0.1f);
            EXPECT_FLOAT_EQ(card(game, place)->getScaleX(), scaleBefore);
        }
        // Gives the next row an empty stage. The view is set again before another game is run.
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameFlipCardTest, FourPairsBringTheCompletionThenTheFirstGame) {
    if (!requireAssets()) {
        return;
    }
    struct Request {
        int type;
        int index;
    };
    std::vector<Request> requests;
    // Records the request and builds a card game for the wanted index, so that the move to the
    // next scene can finish.
    GameBaseScene::setSceneMakerForTests([&](int type, int index, bool) -> GameBaseScene* {
        requests.push_back({type, index});
        return GameFlipCard::create(index);
    });
    GameFlipCard* game = startGame();
    ASSERT_NE(game, nullptr);
    tickFor(kShowSeconds);
    // The factory's identity of the last touch game.
    ASSERT_EQ(game->getGameIndex(), 11);
    std::vector<int> done;
    for (int pair = 0; pair < 4; ++pair) {
        SCOPED_TRACE(pair);
        const std::vector<int>& values = game->getCardValues();
        int a = -1;
        int b = -1;
        // The first card whose value is not done becomes a, and the next card with that value
        // becomes b, which ends the loop. With values 3, 7, 3, 7 the first round takes places 0
        // and 2, the second 1 and 3.
        for (int p = 0; p < 8 && b < 0; ++p) {
            const int v = values[static_cast<std::size_t>(p)];
            if (std::find(done.begin(), done.end(), v) != done.end()) {
                continue;
            }
            if (a < 0) {
                a = p;
            } else if (values[static_cast<std::size_t>(a)] == v) {
                b = p;
            }
        }
        // Stops here if no partner was found, since a negative place could not be used as an index
        // below.
        ASSERT_GE(b, 0);
        done.push_back(values[static_cast<std::size_t>(a)]);
        tapCard(game, a);
        tapCard(game, b);
        tickFor(kTurnSeconds);
        EXPECT_EQ(game->getMatchedPairs(), pair + 1);
    }
    audio().clearCalls();
    // Brackets the moment of completion: not there after 2.4 s, there after 2.6 s. The same is
    // done below for the move to the next game, which comes between 4.8 s and 5.1 s later.
    tickFor(2.4f);
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    tickFor(0.2f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{game->getCompleteSoundPath(), game->getCompleteVoicePath()}));
    tickFor(4.8f);
    EXPECT_TRUE(requests.empty());
    tickFor(0.3f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, GameBaseScene::kTypeTouch);
    // Index 11 is the last touch game, so the next one wraps round to 0.
    EXPECT_EQ(requests[0].index, 0);
    // The automatic move plays no button sound.
    EXPECT_EQ(timesPlayed(GameBaseScene::kButtonSound), 0);
}

TEST_F(GameFlipCardTest, BackgroundFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        WindowSize window;
        float layoutScale;
        const char* picture;
        float backgroundScale;
    };
    const Row rows[] = {
        {screenSizes()[0], 2.f, "game_touch/12/bg.png", 1.f},
        {screenSizes()[1], 1.40625f, "game_touch/12/bg.png", 1.f},
        // 1578.67 layout points wide over a 1664-point picture: its height rules.
        {screenSizes()[2], 1.875f, "game_touch/12/bg_x.png", 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window.name);
        setWindowSize(row.window.width, row.window.height);
        GameFlipCard* game = GameFlipCard::create(11);
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), row.layoutScale);
        std::vector<engine::Node*> backgrounds;
        GavoUtil::findAllChildsByTag(game->getRootNode(), "spBG", backgrounds);
        // Exactly one background may be left in the tree, whichever picture the screen calls for.
        ASSERT_EQ(backgrounds.size(), 1u);
        auto* background = dynamic_cast<engine::Sprite*>(backgrounds[0]);
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(shows(background, row.picture));
        EXPECT_FLOAT_EQ(background->getScaleY(), row.backgroundScale);
        // The picture has to cover the full design width but may be wider. On the third screen
        // 1664 points lie over 1578.67, so both sides run past the edge.
        EXPECT_GE(background->getContentSize().width * background->getScaleX(), game->getDesignSize().width);
        EXPECT_FLOAT_EQ(game->getRootNode()->getScale(), row.layoutScale);
        deliverAsyncTextures();
    }
}

TEST_F(GameFlipCardTest, LeavingAtAnyMomentLeavesNoTimersActionsOrSoundsBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(GameFlipCard*)> play;
    };
    const Row rows[] = {
        {"during the opening show", [](GameFlipCard*) { tickFor(1.f); }},
        {"mid-turn",
         [](GameFlipCard* game) {
             tickFor(kShowSeconds);
             tapCard(game, 2);
             tickFor(0.1f);
         }},
        {"while a wrong pair shakes",
         [](GameFlipCard* game) {
             tickFor(kShowSeconds);
             const auto [a, b] = pairOf(game, false);
             tapCard(game, a);
             tapCard(game, b);
             // About 0.1 s after the pair was judged, well inside the 0.28 s of the shake.
             tickFor(kTurnSeconds + 0.1f);
         }},
        {"while the completion waits",
         [](GameFlipCard* game) {
             tickFor(kShowSeconds);
             // Starts the completion directly, without playing four pairs. It is left 1 s into its
             // 2.5 s wait.
             game->onComplete(2.5f);
             tickFor(1.f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deliverAsyncTextures();
        // Dropping unused textures before both counts leaves only those still held, so the two
        // numbers can be compared.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        GameFlipCard* game = startGame();
        ASSERT_NE(game, nullptr);
        row.play(game);
        {
            // The list is made before the scene is replaced, as its nodes are asked again
            // afterwards. It goes out of scope before the textures are counted.
            const auto nodes = collectNodes(game);
            // Proves that the chosen moment really had something running. Otherwise the zeros
            // below would say nothing.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
        }
        audio().clearCalls();
        // Outlasts what was pending at each of the four moments, such as the remaining 1.5 s of
        // the completion wait or 2.6 s of the show.
        tickFor(4.f);
        EXPECT_TRUE(playedEffects().empty());
        deliverAsyncTextures();
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
}

TEST_F(GameFlipCardTest, BrokenLayoutStillBringsUpTheSceneWithItsMenu) {
    if (!requireAssets()) {
        return;
    }
    const std::string folder = testing_support::uniqueTempPath("broken-flip") + "/";
    std::filesystem::create_directories(folder + "game_touch/12");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game looks for its layout.
    std::ofstream(folder + "game_touch/12/12.ccbi", std::ios::binary) << "not a layout";
    // The folder with the broken layout is searched first and hides the real one. Other files are
    // still found in the asset folder behind it.
    engine::FileUtils::getInstance().setSearchPaths({folder, assetRoot()});
    GameFlipCard* game = startGame();
    ASSERT_NE(game, nullptr);
    tick();
    EXPECT_TRUE(m_log.contains("12.ccbi"));
    EXPECT_NE(findTagged(game, GameBaseScene::kGameMenuTag), nullptr);
    // Without a layout there are no cards, so later code that walks over them has to cope with an
    // empty list.
    EXPECT_TRUE(game->getCardNodes().empty());
    tap(engine::Vec2(512.f, 384.f));
    // Longer than the opening show, so its steps would have come due even though there is nothing
    // to turn.
    tickFor(4.f);
    EXPECT_EQ(game->getMatchedPairs(), 0);
}

TEST_F(GameFlipCardTest, StormOfTapsDragsAndBackKeepsTheCardsConsistent) {
    if (!requireAssets()) {
        return;
    }
    // Any request is answered with another card game, so play continues after a completion.
    GameBaseScene::setSceneMakerForTests(
        [](int, int, bool) -> GameBaseScene* { return GameFlipCard::create(11); });
    // The seed is fixed, so a failing storm can be run again.
    std::mt19937 random(20240613);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 12);
    std::uniform_int_distribution<int> place(0, 7);
    GameFlipCard* game = startGame();
    ASSERT_NE(game, nullptr);
    int visits = 1;
    int pairsSeen = 0;
    for (int step = 0; step < 5000; ++step) {
        // A transition is left to run its course. Only when neither a card game nor a transition
        // is on the stage does the test set up a new one.
        if (dynamic_cast<GameFlipCard*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            engine::Director::getInstance().resetForTests();
            engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
            game = startGame();
            ASSERT_NE(game, nullptr);
            ++visits;
        }
        auto* running = dynamic_cast<GameFlipCard*>(runningScene());
        const int what = kind(random);
        // Out of 200 values, 90 tap a card, 60 tap a random point, 49 drag and one presses back.
        // During a transition there is no card to aim at, so the first 90 become random taps too.
        if (what < 90 && running != nullptr && !running->getCardNodes().empty()) {
            tap(centreOf(card(running, place(random))));
        } else if (what < 150) {
            tap(engine::Vec2(x(random), y(random)));
        } else if (what < 199) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        // Between 0 and 12 frames pass, so the next input often falls in the middle of a turn or a
        // shake.
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
        // The ticks may have changed the scene, so the pointer from above is not used again.
        if (running = dynamic_cast<GameFlipCard*>(runningScene()); running != nullptr) {
            // These limits hold at any moment: two cards open at most, four pairs on the table,
            // and no third flip before the first two are settled.
            ASSERT_LE(running->getOpenCards().size(), 2u);
            ASSERT_LE(running->getMatchedPairs(), 4);
            ASSERT_LE(running->getFlipCount(), 2);
            pairsSeen = std::max(pairsSeen, running->getMatchedPairs());
        }
    }
    // Guards against an idle storm. A game that never got past its show would keep all the limits
    // above, so the test also demands several starts and at least one found pair.
    EXPECT_GT(visits, 3);
    EXPECT_GT(pairsSeen, 0);
}

} // namespace
} // namespace game_test
