/*
 * Plays the flash card scene through simulated touches and frames, then checks pictures, sounds,
 * saved turn counts and scroll positions. Each test first makes sure the assets are there, starts
 * the scene through startCards() and moves time on with ticks, so the delays of a turn and its
 * spoken description are measured in simulated seconds. Turn counts and the tutorial flag are read
 * from UserDataManager, while the card due to speak is a static of FlashCardItem shared by all
 * cards. Tests that visit the scene several times restart the director in between. The last ones
 * cover leaving early, damaged files and a long random run.
 */
#include "GameTestFixture.h"

#include "core/UserDataManager.h"
#include "engine/core/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "scenes/FlashCardItem.h"
#include "scenes/FlashCardList.h"
#include "scenes/FlashCardScene.h"
#include "scenes/MainMenuScene.h"
#include "support/TempPath.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace game_test {
namespace {

// Distance between the centres of neighbouring cards, used to predict positions and to place the
// strip.
constexpr float kPitch = 450.00003f; // at a window height of 768

class FlashCardSceneTest : public GameTest {
protected:
    // Runs one frame and then forgets the audio calls made so far, so later counts cover only what
    // the test itself causes. ASSERT macros need a void function, so a failed creation is reported
    // by EXPECT and returned as null for the caller to assert on.
    FlashCardScene* startCards() {
        FlashCardScene* scene = FlashCardScene::create(3);
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) {
            return nullptr;
        }
        runScene(scene);
        tick();
        audio().clearCalls();
        return scene;
    }
    // The checked at() throws on an index outside the strip.
    static FlashCardItem* card(FlashCardScene* scene, int index) {
        return scene->getFlashCardList()->getItems().at(static_cast<std::size_t>(index));
    }
    // Aims at the holder, because the sprite itself is squeezed during a turn.
    static void tapCard(FlashCardItem* item) { tap(centreOf(item->getHolder())); }
    // Whether the sprite draws the cached picture of `path`.
    [[nodiscard]] static bool shows(const engine::Sprite* sprite, const std::string& path) {
        // Compares texture pointers, so the picture has to be in the cache under its key. The null
        // check keeps a sprite without a texture from matching a picture that is not cached.
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        const engine::Texture2D* texture = cache.textureForKey(cache.keyForPath(path));
        return texture != nullptr && sprite->getTexture() == texture;
    }
    // Counts exact paths since the last clearCalls().
    [[nodiscard]] long timesPlayed(const std::string& path) const {
        const std::vector<std::string> played = playedEffects();
        return std::count(played.begin(), played.end(), path);
    }
    [[nodiscard]] bool logMentions(const std::string& text) const {
        const auto& lines = m_log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.text.find(text) != std::string::npos; });
    }
};

TEST_F(FlashCardSceneTest, StripHoldsTwelveCardsOnePitchApartShowingTheirFronts) {
    // The checks below depend on real pictures, sounds and layouts, so the test ends here without
    // them.
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    const auto& items = scene->getFlashCardList()->getItems();
    // Asserted, since the lines below index up to 11.
    ASSERT_EQ(items.size(), 12u);
    // Two cards show around the middle of a 1024-wide window.
    const float expectedX[] = {287.f, 737.f, 1187.f};
    // Card i is centred at 512 + (i - 0.5) × 450, which gives 287, 737 and 1187. The third centre
    // is already beyond the right edge of the window.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec2 centre = centreOf(items[static_cast<std::size_t>(i)]->getHolder());
        EXPECT_NEAR(centre.x, expectedX[i], 0.05f);
        EXPECT_NEAR(centre.y, 768.f * 0.45f, 0.05f);
    }
    EXPECT_NEAR(centreOf(items[11]->getHolder()).x, 512.f + 10.5f * kPitch, 0.1f);
    for (FlashCardItem* item : items) {
        SCOPED_TRACE(item->getIndex());
        // The tag "card" marks a card at rest; it is gone while the card turns.
        EXPECT_TRUE(item->getCardSprite()->hasTagStr("card"));
        EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(item->getIndex()), 0);
    }
    // File names count from 01, so index 0 shows picture 01 and index 11 shows picture 12.
    EXPECT_TRUE(shows(items[0]->getCardSprite(), "flashcard/en_card_01_f.png"));
    EXPECT_TRUE(shows(items[11]->getCardSprite(), "flashcard/en_card_12_f.png"));
    EXPECT_FLOAT_EQ(GavoSoundManager::getBackgroundMusicVolume(), 0.65f);
}

TEST_F(FlashCardSceneTest, ArrowPointsAtTheFirstCardUntilItsFirstTurnEver) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(findTagged(card(scene, 0)->getHolder(), "arrow"), nullptr);
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(findTagged(card(scene, i)->getHolder(), "arrow"), nullptr) << i;
    }
    // Turning another card leaves the arrow.
    tapCard(card(scene, 1));
    tickFor(0.5f);
    EXPECT_NE(findTagged(card(scene, 0)->getHolder(), "arrow"), nullptr);
    tapCard(card(scene, 0));
    // No frame has passed since the tap: the arrow goes and the flag is saved at once, not when
    // the turn lands.
    EXPECT_EQ(findTagged(card(scene, 0)->getHolder(), "arrow"), nullptr);
    EXPECT_TRUE(UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFlashCards));

    // A later visit has no arrow.
    restartDirector();
    // The saved flag outlives the restart of the director, which is what keeps the arrow away.
    FlashCardScene* again = startCards();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(findTagged(card(again, 0)->getHolder(), "arrow"), nullptr);
}

TEST_F(FlashCardSceneTest, TapSqueezesTheCardToItsBackAndItSpeaksHalfASecondLater) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    FlashCardItem* item = card(scene, 2);
    engine::Sprite* sprite = item->getCardSprite();
    tapCard(item);
    // Checked without a frame in between: the tap itself starts the turn, plays the sound and
    // counts the turn.
    EXPECT_TRUE(item->isFlipping());
    EXPECT_FALSE(sprite->hasTagStr("card"));
    EXPECT_EQ(timesPlayed("sound/flashcard/flip.mp3"), 1);
    EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(2), 1);

    // At 0.1 s the sprite is about half as wide and still shows its front. The picture changes
    // only once the card has been squeezed.
    tickFor(0.1f);
    EXPECT_GT(sprite->getScaleX(), 0.3f);
    EXPECT_LT(sprite->getScaleX(), 0.7f);
    EXPECT_TRUE(shows(sprite, "flashcard/en_card_03_f.png"));
    // At 0.25 s the back is showing and the sprite is widening again.
    tickFor(0.15f);
    EXPECT_TRUE(shows(sprite, "flashcard/en_card_03_b.png"));
    EXPECT_TRUE(sprite->isFlipX());
    tickFor(0.2f);
    EXPECT_FALSE(item->isFlipping());
    EXPECT_TRUE(sprite->hasTagStr("card"));
    // The scale of -1 mirrors the sprite and the flip set above mirrors it once more, so the back
    // reads the right way round.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), -1.f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_03.mp3"), 0);
    // This reaches 0.85 s after the tap, still too early to speak; the next step reaches 1 s.
    // Speech thus starts about half a second after the card has landed.
    tickFor(0.4f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_03.mp3"), 0);
    tickFor(0.15f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_03.mp3"), 1);
    EXPECT_NE(item->getSoundId(), 0u);
}

TEST_F(FlashCardSceneTest, OnlyTheLastCardTurnedToItsBackSpeaks) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    tapCard(card(scene, 0));
    // The second tap comes before the first card's description is due, so the first card must stay
    // silent.
    tickFor(0.2f);
    tapCard(card(scene, 1));
    tickFor(2.f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_01.mp3"), 0);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_02.mp3"), 1);
    // There is one last item for all cards, so turning the second card takes the first one's
    // place.
    EXPECT_EQ(FlashCardItem::getLastItem(), card(scene, 1));
}

TEST_F(FlashCardSceneTest, TurningBackToTheFrontStopsTheDescription) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    FlashCardItem* item = card(scene, 4);
    engine::Sprite* sprite = item->getCardSprite();
    tapCard(item);
    // One second covers the turn and the delay, so the description has already begun.
    tickFor(1.f);
    ASSERT_EQ(timesPlayed("sound/dinointro/add_05.mp3"), 1);
    // From here on the audio record holds only what the second tap causes.
    audio().clearCalls();

    tapCard(item);
    // On its way to the front the sprite carries "back" in place of "card"; landing swaps the two
    // again.
    EXPECT_TRUE(sprite->hasTagStr("back"));
    EXPECT_FALSE(sprite->hasTagStr("card"));
    tickFor(0.45f);
    EXPECT_FALSE(item->isFlipping());
    EXPECT_TRUE(sprite->hasTagStr("card"));
    EXPECT_FALSE(sprite->hasTagStr("back"));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.f);
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_TRUE(shows(sprite, "flashcard/en_card_05_f.png"));
    const std::vector<std::string> operations = audio().getOperations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "stopAllEffects"), operations.end());
    // Longer than the delay before speech, so a description still pending would be heard here.
    tickFor(1.f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_05.mp3"), 0);
    // The count goes up with each turn in either direction, so an even number means the front is
    // showing.
    EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(4), 2);
}

TEST_F(FlashCardSceneTest, TapsDuringATurnAndTouchesThatTravelTurnNothing) {
    if (!requireAssets()) {
        return;
    }
    // At 160 dpi a tap may travel 160 / 72 × 8 ≈ 17.8 pixels.
    struct Row {
        const char* name;
        std::vector<engine::Vec2> path; // down, moves, up (offsets from the card's centre)
        int expectedTurns;
    };
    // The wobble stays within 10 pixels of its start. The touch that goes up 30 pixels and returns
    // ends at distance 0 yet turns nothing, so the way travelled counts and not just the end. In
    // the last row the move is still within the limit; it is the release at 20 pixels that exceeds
    // it.
    const std::vector<Row> rows = {
        {"a still tap", {{0, 0}, {0, 0}}, 1},
        {"a tap that wobbles a little", {{0, 0}, {6, 4}, {10, 0}}, 1},
        {"a drag of thirty pixels", {{0, 0}, {15, 0}, {30, 0}}, 0},
        {"a long last step back to the start", {{0, 0}, {0, 30}, {0, 0}}, 0},
        {"a drag of twenty pixels upwards", {{0, 0}, {0, 10}, {0, 20}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlashCardScene* scene = startCards();
        ASSERT_NE(scene, nullptr);
        FlashCardItem* item = card(scene, 1);
        const engine::Vec2 centre = centreOf(item->getHolder());
        const auto at = [&](std::size_t i) {
            return engine::Vec2(centre.x + row.path[i].x, centre.y + row.path[i].y);
        };
        touchDown(1, at(0));
        // The first point is the touch down and the last the release; a path of two points has no
        // move at all.
        for (std::size_t i = 1; i + 1 < row.path.size(); ++i) {
            touchMove(1, at(i));
        }
        touchUp(1, at(row.path.size() - 1));
        EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(1), row.expectedTurns);
        // The next row begins a new visit whose turn counts start from zero; otherwise the second
        // row would read 2.
        restartDirector();
    }

    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    tapCard(card(scene, 3));
    // Still in the middle of the turn, so the second tap must neither count nor make a sound.
    tickFor(0.1f);
    tapCard(card(scene, 3));
    EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(3), 1);
    EXPECT_EQ(timesPlayed("sound/flashcard/flip.mp3"), 1);
}

TEST_F(FlashCardSceneTest, ReleasedStripSettlesOnTheNearestCard) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    GavoScrollView* view = scene->getFlashCardList()->getScrollView();
    struct Row {
        const char* name;
        float offset;
        float settled;
    };
    // The strip rests on multiples of 450. An offset of -0.6 cards is nearer to -1 and settles at
    // -450; -5.3 cards settles at -5, which is -2250. A strip pulled to the right of its start
    // returns to 0.
    const Row rows[] = {
        {"just past the first card", -0.4f * kPitch, 0.f},
        {"more than half way to the second", -0.6f * kPitch, -450.f},
        {"near the sixth card", -5.3f * kPitch, -2250.f},
        {"pulled past the start", 0.3f * kPitch, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Places the strip and reports the end of scrolling by hand, so the rows do not depend on
        // how a drag slows down.
        view->getContainer()->setPosition(row.offset, 0.f);
        scene->getFlashCardList()->onScrollViewXScrollFinished(view);
        tickFor(0.1f);
        // Settling is a movement, not a jump: it is under way after 0.1 s and done after 0.25 s.
        EXPECT_NE(view->getContentOffset().x, row.settled);
        tickFor(0.15f);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, row.settled);
    }

    // A real drag to the left ends on a whole card.
    view->getContainer()->setPosition(0.f, 0.f);
    drag(engine::Vec2(700.f, 300.f), engine::Vec2(400.f, 300.f));
    tickFor(3.f);
    const float x = view->getContentOffset().x;
    EXPECT_LT(x, 0.f);
    // Which card the drag ends on is left open; the offset only has to be a whole number of cards.
    EXPECT_NEAR(x / -450.f, std::round(x / -450.f), 1e-4f) << x;
}

TEST_F(FlashCardSceneTest, BackgroundFitsEachScreen) {
    if (!requireAssets()) {
        return;
    }
    for (const WindowSize& screen : screenSizes()) {
        SCOPED_TRACE(screen.name);
        // The size is set before the scene is created, since the scene chooses and scales its
        // background for it.
        setWindowSize(screen.width, screen.height);
        FlashCardScene* scene = startCards();
        ASSERT_NE(scene, nullptr);
        std::vector<engine::Node*> backgrounds;
        // Depth 1 without the start looks at the scene's direct children alone.
        GavoUtil::findAllChildsByTag(scene, "bg", backgrounds, 1, false);
        ASSERT_EQ(backgrounds.size(), 1u);
        auto* background = dynamic_cast<engine::Sprite*>(backgrounds[0]);
        ASSERT_NE(background, nullptr);
        // The limit lies just above 16:9, which is about 1.7778, so a 16:9 screen still takes the
        // ordinary picture.
        const bool isWide = screen.width / screen.height > 1.78f;
        EXPECT_TRUE(shows(background, isWide ? "flashcard/bg_x.png" : "flashcard/bg.jpg"));
        const engine::Size size = background->getContentSize();
        // On screens that are not wide the bound is 0, so only the height has to be covered there.
        // Half a pixel is allowed for rounding.
        EXPECT_GE(size.width * background->getScale() + 0.5f, isWide ? screen.width : 0.f);
        EXPECT_GE(size.height * background->getScale() + 0.5f, screen.height);
        EXPECT_NEAR(background->getPosition().x, screen.width / 2, 0.01f);
        EXPECT_NEAR(background->getPosition().y, screen.height / 2, 0.01f);
        restartDirector();
    }
}

TEST_F(FlashCardSceneTest, MenuHasOnlyTheHomeButtonAndHomeOpensTheHomeSceneAtTheAlbum) {
    if (!requireAssets()) {
        return;
    }
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    engine::Node* menu = findTagged(scene, GameBaseScene::kGameMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(findTagged(menu, "home")->isVisible());
    // The two other buttons exist in the menu but are hidden, so they are looked up and asked for
    // visibility.
    EXPECT_FALSE(findTagged(menu, "prev")->isVisible());
    EXPECT_FALSE(findTagged(menu, "next")->isVisible());
    EXPECT_EQ(scene->getGameType(), GameBaseScene::kTypeFlashCard);
    // The index is the 3 that startCards() passes to create().
    EXPECT_EQ(scene->getGameIndex(), 3);
}

TEST_F(FlashCardSceneTest, LeavingMidTurnLeavesNothingRunningAndNoCardToSpeak) {
    if (!requireAssets()) {
        return;
    }
    // Clears out unused textures first, so the count taken next is a fair baseline for the end of
    // the test.
    engine::TextureCache::getInstance().removeUnusedTextures();
    const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    tapCard(card(scene, 0));
    tickFor(0.5f); // landed; the description is pending
    {
        // The list is needed after the scene has been left, to ask the same nodes again. The inner
        // block ends it before the textures are counted.
        const auto nodes = collectNodes(scene);
        // Makes sure something really was running; without that, the zeros below would prove
        // nothing.
        ASSERT_GT(leftoverActions(nodes), 0u);
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        tick();
        tick();
        // Lets go of autoreleased objects now, so they cannot hold on to nodes or textures during
        // the checks.
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(leftoverActions(nodes), 0u);
        EXPECT_EQ(leftoverTimers(nodes), 0u);
    }
    // The pointer is static and would outlive the card it names, so leaving the scene has to reset
    // it.
    EXPECT_EQ(FlashCardItem::getLastItem(), nullptr);
    // Runs past the moment at which the pending description would have been spoken.
    tickFor(1.f);
    EXPECT_EQ(timesPlayed("sound/dinointro/add_01.mp3"), 0);
    engine::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
}

TEST_F(FlashCardSceneTest, CardsWithMissingOrBrokenPicturesStillComeUpTurnAndGoHome) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool writesBrokenFiles; // else the files are missing
    };
    for (const Row& row :
         {Row{"missing pictures and sounds", false}, Row{"broken pictures and sounds", true}}) {
        SCOPED_TRACE(row.name);
        // Only the game menu is intact, so Home can still be pressed.
        const std::string root =
            testing_support::uniqueTempPath(row.writesBrokenFiles ? "broken-cards" : "no-cards") + "/";
        // Removes what an earlier run may have left, because copy_file fails when the target
        // already exists.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "game_menu");
        for (const auto& entry : std::filesystem::directory_iterator(assetRoot() + "game_menu")) {
            std::filesystem::copy_file(entry.path(), root + "game_menu/" + entry.path().filename().string());
        }
        // Only the background, the arrow and the first card's files are written with wrong
        // content. The other cards' files are missing in this row too.
        if (row.writesBrokenFiles) {
            std::filesystem::create_directories(root + "flashcard");
            std::filesystem::create_directories(root + "sound/dinointro");
            for (const char* file :
                 {"flashcard/bg.jpg", "flashcard/en_card_01_f.png", "flashcard/en_card_01_b.png",
                  "flashcard/arrow.ccbi", "sound/dinointro/add_01.mp3"}) {
                // The temporary stream closes at the end of the statement, so the file is complete
                // before the scene reads it.
                std::ofstream(root + file, std::ios::binary) << "not what the name says";
            }
        }
        engine::FileUtils::getInstance().setResourceRoot(root);
        // Cleared before the scene starts, so the names looked up below come from this row's
        // visit.
        m_log.clear();
        FlashCardScene* scene = startCards();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(logMentions("flashcard/en_card_01_f.png"));
        EXPECT_TRUE(logMentions("flashcard/bg.jpg"));
        ASSERT_EQ(scene->getFlashCardList()->getItems().size(), 12u);
        FlashCardItem* item = card(scene, 0);
        tapCard(item);
        tickFor(1.f);
        // The turn is counted and lands as usual although there is no picture to show.
        EXPECT_EQ(UserDataManager::it()->getCardFlipIndex(0), 1);
        EXPECT_TRUE(item->getCardSprite()->hasTagStr("card"));

        engine::Node* home = findTagged(scene, "home");
        ASSERT_NE(home, nullptr);
        tickFor(1.f);
        tap(centreOf(home));
        // The menu's pictures load in the background, so they are delivered by hand before the
        // time for the change of scene runs.
        deliverAsyncTextures();
        tickFor(0.7f);
        EXPECT_NE(dynamic_cast<MainMenuScene*>(runningScene()), nullptr);
        restartDirector();
    }
}

TEST_F(FlashCardSceneTest, StormOfTapsDragsAndBackKeepsEveryCardConsistent) {
    if (!requireAssets()) {
        return;
    }
    // The fixed seed makes a run repeatable with the same build; the standard leaves the
    // distributions' exact results to each library.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    // Taps stay below the Home button's row, so a visit lasts until a Back.
    std::uniform_real_distribution<float> tapY(0.f, 600.f);
    // About one step in two hundred is Back: a visit sees a few dozen taps and drags.
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 6);
    FlashCardScene* scene = startCards();
    ASSERT_NE(scene, nullptr);
    int visits = 1;
    for (int step = 0; step < 5000; ++step) {
        // A running transition counts as still being on the way, so taps and drags go on during
        // it.
        if (dynamic_cast<FlashCardScene*>(runningScene()) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(runningScene()) == nullptr) {
            // Back led home: a fresh visit.
            restartDirector();
            scene = startCards();
            ASSERT_NE(scene, nullptr);
            ++visits;
        }
        // Of 200 values, 0 to 139 are taps (70 %), 140 to 198 are drags (29.5 %) and 199 alone is
        // Back.
        const int what = kind(random);
        if (what < 140) {
            tap(engine::Vec2(x(random), tapY(random)));
        } else if (what < 199) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else {
            pressBack();
        }
        // Zero to six frames pass between steps, so many inputs arrive while a card is still
        // turning or the strip is moving.
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        // The home pictures arrive before the next step, however fast the decoder is.
        deliverAsyncTextures();
    }
    // About 25 of the 5000 steps are Back, so more than five visits shows that leaving and
    // returning really took place.
    EXPECT_GT(visits, 5);
    // The run may end at home or in a transition, and then there are no cards to check.
    if (auto* cards = dynamic_cast<FlashCardScene*>(runningScene()); cards != nullptr) {
        // Gives a turn still in progress time to land, since the checks below hold only at rest.
        tickFor(1.f);
        for (FlashCardItem* item : cards->getFlashCardList()->getItems()) {
            SCOPED_TRACE(item->getIndex());
            // At rest a card shows its back exactly after an odd number of turns.
            EXPECT_FALSE(item->isFlipping());
            EXPECT_TRUE(item->getCardSprite()->hasTagStr("card"));
            const bool showsBack = UserDataManager::it()->getCardFlipIndex(item->getIndex()) % 2 == 1;
            EXPECT_FLOAT_EQ(item->getCardSprite()->getScaleX(), showsBack ? -1.f : 1.f);
        }
    }
}

} // namespace
} // namespace game_test
