/*
 * Checks what game scenes share: the class built for a type and index, the menu layout, the ways
 * on through completion, arrows, Home and Back, and what remains once a scene has left. ProbeGame
 * takes the place of a real game, and the fixture installs a scene maker that notes requests in
 * m_requests and answers with another probe, so navigation can be read as data and still ends in a
 * running scene. Tests that need the real classes empty the maker first. The usual path is to
 * start a probe, drive time with tick and tickFor, then read nodes, recorded audio calls and the
 * log. Loops that run a scene per row call restartDirector before the next row, so no row inherits
 * the stage of the one before.
 */
#include "GameTestFixture.h"

#include "core/PopupLoading.h"
#include "games/GameBaseScene.h"
#include "scenes/FlashCardScene.h"
#include "scenes/MainMenuScene.h"

#include "engine/core/TransitionCrossFade.h"
#include "engine/core/TransitionScene.h"
#include "engine/core/TransitionSlideInL.h"
#include "engine/core/TransitionSlideInR.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoTransition_CrossFade.h"
#include "support/TempPath.h"

#include <algorithm>
#include <cxxabi.h>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <typeinfo>

namespace game_test {
namespace {

constexpr const char* kButtonSound = "sound/main/button.mp3";

// Dereferencing inside typeid gives the dynamic class, so a GameBaseScene pointer to a feeding
// game yields "GameFeed". If demangling fails, the raw type name is returned instead.
std::string classNameOf(const engine::Ref* object) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(*object).name();
    // The demangler allocates its result with malloc, so it goes back through free, after the
    // string has copied it. A null pointer is accepted here, which covers the failed case.
    std::free(demangled);
    return name;
}

// A game of its own kind standing on the base: it builds the standard
// completion screen and chooses its sounds as a game does, and keeps what the
// base held while it initialised.
class ProbeGame : public GameBaseScene {
public:
    // Follows the engine's two-step construction. A failed init is deleted directly because the
    // object has not yet entered the autorelease pool; after autorelease the pool owns that
    // reference and the caller must not delete it.
    static ProbeGame* create(int type, int index) {
        auto* game = new ProbeGame();
        if (!game->initProbe(type, index)) {
            delete game;
            return nullptr;
        }
        game->autorelease();
        // Identity comes last, so initProbe sees the values that the base held before they were
        // set. The music flag is fixed to true here, whatever flag the request carried; tests of
        // the requested flag therefore read m_requests and not the probe.
        game->setIdentity(type, index, true);
        return game;
    }
    // Sounds are picked again on each entry, after the base has entered. A probe that was created
    // but not run has had no pick from here, which is why the locale test calls the setter itself.
    void onEnter() override {
        GameBaseScene::onEnter();
        setOnCompleteSoundEffects();
    }

    // Copies taken between init and setIdentity. By the time create returns, the live music flag
    // has been overwritten, so the state during initialisation can be checked through these alone.
    bool playBgmDuringInit = false;
    float scaleDuringInit = 0.f;

private:
    bool initProbe(int type, int index) {
        if (!init(type, index)) {
            return false;
        }
        playBgmDuringInit = m_playBgm;
        scaleDuringInit = m_scaleFactor;
        // The completion screen is built during creation and not on entry, so a broken completion
        // layout is already in the log before the scene runs.
        setOnCompleteNode();
        return true;
    }
};

// Scenes the navigation asked for, as (type, index, music flag).
struct Request {
    int type;
    int index;
    bool playBgm;
    friend bool operator==(const Request& a, const Request& b) {
        return a.type == b.type && a.index == b.index && a.playBgm == b.playBgm;
    }
};

class GameBaseSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The lambda captures this fixture and must not outlive it; TearDown takes it out again.
        // The request is noted before the probe is built, so it would be counted even if creation
        // failed. Calling ProbeGame::create directly, as startProbe does, bypasses the maker and
        // leaves m_requests alone.
        GameBaseScene::setSceneMakerForTests([this](int type, int index, bool playBgm) -> GameBaseScene* {
            m_requests.push_back({type, index, playBgm});
            return ProbeGame::create(type, index);
        });
    }
    void TearDown() override {
        // An empty function puts the real factory back. It goes before the base teardown, while
        // m_requests still exists.
        GameBaseScene::setSceneMakerForTests({});
        GameTest::TearDown();
    }

    // A probe game running on the stage with its menu in place.
    ProbeGame* startProbe(int type, int index) {
        ProbeGame* game = ProbeGame::create(type, index);
        // EXPECT and not ASSERT, since the fatal gtest macros return without a value and so cannot
        // be used in a function that returns a pointer.
        EXPECT_NE(game, nullptr);
        runScene(game);
        // One frame has to pass before the menu is looked up. It also means that a test starts one
        // frame into the menu's fade and not at its very beginning.
        tick();
        return game;
    }
    // Searches in two steps, the menu under the scene and then the button under the menu, so a
    // node elsewhere with the same tag is not picked up. Null means that either the menu or the
    // button is absent; navigation tests use this to see whether the menu has survived.
    static engine::Node* menuButton(engine::Node* scene, const char* tag) {
        engine::Node* menu = GavoUtil::findFirstChildByTag(scene, GameBaseScene::kGameMenuTag, false);
        return menu != nullptr ? GavoUtil::findFirstChildByTag(menu, tag, false) : nullptr;
    }
    [[nodiscard]] long countOf(const std::vector<std::string>& paths, const std::string& path) const {
        return std::count(paths.begin(), paths.end(), path);
    }
    // Matches a substring in any captured line, so an older message can satisfy a later check.
    // Tests that loop over rows have to clear m_log first.
    [[nodiscard]] bool logMentions(const std::string& text) const {
        const auto& lines = m_log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.text.find(text) != std::string::npos; });
    }
    // The scene a running transition brings in, or the running scene.
    static engine::Scene* incomingScene() {
        engine::Scene* running = runningScene();
        auto* transition = dynamic_cast<engine::TransitionScene*>(running);
        return transition != nullptr ? transition->getInScene() : running;
    }

    std::vector<Request> m_requests;
};

// --- Factory ---------------------------------------------------------------------------

TEST_F(GameBaseSceneTest, FactoryMapsEveryTypeAndIndexToItsGameClass) {
    if (!requireAssets()) {
        return;
    }
    // Without this the fixture's maker would answer and each row would come back as a ProbeGame.
    GameBaseScene::setSceneMakerForTests({});
    struct Row {
        const char* name;
        int type;
        int index;
        const char* gameClass; // null: no scene for that combination
    };
    const Row rows[] = {
        {"hammer dig at album 0", 1, 0, "GameBoneDigBrake"},
        {"brush dig at an odd album", 1, 1, "GameBoneDigBrush"},
        {"hammer dig at an even album", 1, 10, "GameBoneDigBrake"},
        {"brush dig at the last album", 1, 11, "GameBoneDigBrush"},
        {"feed", 2, 0, "GameFeed"},
        {"run", 2, 1, "GameRun"},
        {"run again", 2, 7, "GameRun"},
        {"tooth brush", 2, 2, "GameToothBrush"},
        {"tooth brush again", 2, 9, "GameToothBrush"},
        {"sweep", 2, 3, "GameSweep"},
        {"sweep again", 2, 8, "GameSweep"},
        {"find egg", 2, 4, "GameFindEgg"},
        {"slot", 2, 5, "GameSlot"},
        {"slot again", 2, 10, "GameSlot"},
        {"heading", 2, 6, "GameHeading"},
        {"flip card", 2, 11, "GameFlipCard"},
        {"flash cards", 3, 4, "FlashCardScene"},
        {"touch game past the last album", 2, 12, nullptr},
        {"touch game before the first album", 2, -1, nullptr},
        {"bone dig past the last album", 1, 12, nullptr},
        {"no such type", 4, 0, nullptr},
        {"type zero", 0, 3, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two neighbouring rows, indices 12 and -1, both expect "no game for type 2". Clearing the
        // log makes sure that the second row is judged by its own message.
        m_log.clear();
        GameBaseScene* scene = GameBaseScene::create(row.type, row.index, false);
        if (row.gameClass == nullptr) {
            EXPECT_EQ(scene, nullptr);
            EXPECT_TRUE(logMentions("no game for type " + std::to_string(row.type)));
            // The checks below dereference the scene, so a row that expects null ends here.
            continue;
        }
        ASSERT_NE(scene, nullptr) << row.gameClass;
        EXPECT_EQ(classNameOf(scene), row.gameClass);
        EXPECT_EQ(scene->getGameType(), row.type);
        EXPECT_EQ(scene->getGameIndex(), row.index);
        EXPECT_FALSE(scene->getPlayBgm());
    }
    // These scenes were built but not run, so no stage owns them. Draining the pool lets the
    // autoreleased ones go within this test.
    engine::AutoreleasePool::getInstance().drain();
}

// While init runs, the music flag stands at true and the scale is already known; the factory's own
// flag is applied afterwards. The scale is the window height over 768, so 1080 gives 1.40625, and
// the width of 1920 plays no part in it.
TEST_F(GameBaseSceneTest, InitialisationHoldsTheMusicFlagAndScaleUntilTheFactorySetsItsOwn) {
    setWindowSize(1920.f, 1080.f);
    ProbeGame* game = ProbeGame::create(2, 6);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->playBgmDuringInit);
    EXPECT_FLOAT_EQ(game->scaleDuringInit, 1080.f / 768.f);
    EXPECT_FLOAT_EQ(game->getScreenSize().width, 1920.f);
    EXPECT_FLOAT_EQ(game->getScreenSize().height, 1080.f);

    GameBaseScene::setSceneMakerForTests({});
    // The requested flag is false, the opposite of what the first half saw during init, so a
    // factory that left the initial value standing would be noticed.
    GameBaseScene* cards = GameBaseScene::create(3, 7, false);
    ASSERT_NE(cards, nullptr);
    EXPECT_NE(dynamic_cast<FlashCardScene*>(cards), nullptr);
    EXPECT_EQ(cards->getGameType(), 3);
    EXPECT_EQ(cards->getGameIndex(), 7);
    EXPECT_FALSE(cards->getPlayBgm());
    engine::AutoreleasePool::getInstance().drain();
}

// This is not a modulo. Any index below 0 goes to 11 and any index above 11 goes to 0, however far
// out it lies: -7 gives 11 where a modulo would give 5, and 40 gives 0 where a modulo would give
// 4.
TEST_F(GameBaseSceneTest, GameIndicesWrapAroundTheTwelveAlbums) {
    struct Row {
        const char* name;
        int index;
        int expected;
    };
    const Row rows[] = {
        {"before the first", -1, 11},
        {"far before", -7, 11},
        {"first", 0, 0},
        {"middle", 6, 6},
        {"last", 11, 11},
        {"past the last", 12, 0},
        {"far past", 40, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameBaseScene::checkDinoIndex(row.index), row.expected);
    }
}

// --- Game menu -------------------------------------------------------------------------

TEST_F(GameBaseSceneTest, MenuButtonsKeepTheirCornersAndMoveToTheEdgesOnWideScreens) {
    if (!requireAssets()) {
        return;
    }
    struct Expected {
        float homeX, homeY, prevX, prevY, nextX, nextY;
    };
    for (const WindowSize& screen : screenSizes()) {
        SCOPED_TRACE(screen.name);
        setWindowSize(screen.width, screen.height);
        // The designer's unscaled buttons, as the layout places them at this size.
        engine::RefPtr<engine::Node> raw(GavoUtil::loadCCB(GameBaseScene::kGameMenuFile, nullptr));
        ASSERT_TRUE(raw);
        engine::Node* rawHome = findTagged(raw.get(), "menu-go-home");
        engine::Node* rawPrev = findTagged(raw.get(), "menu-go-previous");
        engine::Node* rawNext = findTagged(raw.get(), "menu-go-next");
        ASSERT_TRUE(rawHome != nullptr && rawPrev != nullptr && rawNext != nullptr);
        const float s = screen.height / 768.f;
        // A button scales about its centre, so the centre has to move for the top left corner to
        // stay put. With a 100 by 100 button and s = 1.5 the centre moves by -50 + 75 = 25 to the
        // right and by 50 - 75 = -25, that is 25 down.
        const auto keepTopLeft = [s](engine::Node* node) {
            const engine::Size size = node->getContentSize();
            return engine::Vec2(node->getPosition().x - size.width / 2 + size.width * s / 2,
                                node->getPosition().y + size.height / 2 - size.height * s / 2);
        };
        // The mirror of the case above for the Next button: the right edge stays, so the same 100
        // by 100 button at 1.5 moves 25 to the left and 25 down.
        const auto keepTopRight = [s](engine::Node* node) {
            const engine::Size size = node->getContentSize();
            return engine::Vec2(node->getPosition().x + size.width / 2 - size.width * s / 2,
                                node->getPosition().y + size.height / 2 - size.height * s / 2);
        };
        Expected expected{keepTopLeft(rawHome).x, keepTopLeft(rawHome).y,  keepTopLeft(rawPrev).x,
                          keepTopLeft(rawPrev).y, keepTopRight(rawNext).x, keepTopRight(rawNext).y};
        // The limit lies just above 16:9. A 1920 by 1080 window has a ratio of 1.7778 and keeps
        // the layout's corners, while 2960 by 1440 has 2.056 and uses the edges. Home changes in
        // both axes; Previous and Next change in x alone and keep the height worked out above.
        if (screen.width / screen.height > 1.78f) {
            expected.homeX = 0.08f * screen.width;
            expected.homeY = 0.9f * screen.height;
            expected.prevX = 0.08f * screen.width;
            expected.nextX = 0.92f * screen.width;
        }

        // Album 5 has both arrows and no lowered buttons, so nothing but the screen size affects
        // the positions.
        ProbeGame* game = startProbe(2, 5);
        engine::Node* home = menuButton(game, "home");
        engine::Node* prev = menuButton(game, "prev");
        engine::Node* next = menuButton(game, "next");
        ASSERT_TRUE(home != nullptr && prev != nullptr && next != nullptr);
        EXPECT_NEAR(home->getPosition().x, expected.homeX, 0.01f);
        EXPECT_NEAR(home->getPosition().y, expected.homeY, 0.01f);
        EXPECT_NEAR(prev->getPosition().x, expected.prevX, 0.01f);
        EXPECT_NEAR(prev->getPosition().y, expected.prevY, 0.01f);
        EXPECT_NEAR(next->getPosition().x, expected.nextX, 0.01f);
        EXPECT_NEAR(next->getPosition().y, expected.nextY, 0.01f);
        for (engine::Node* button : {home, prev, next}) {
            EXPECT_FLOAT_EQ(button->getScale(), s);
        }
        EXPECT_EQ(GavoUtil::findFirstChildByTag(game, GameBaseScene::kGameMenuTag, false)->getZOrder(), 600);
        restartDirector();
    }
    // On 19.5:9 these are the edge positions, whatever the layout file says.
    setWindowSize(2960.f, 1440.f);
    ProbeGame* wide = startProbe(2, 5);
    // The shares of the window in numbers: 0.08 x 2960 = 236.8, 0.9 x 1440 = 1296 and 0.92 x 2960
    // = 2723.2.
    EXPECT_NEAR(menuButton(wide, "home")->getPosition().x, 236.8f, 0.01f);
    EXPECT_NEAR(menuButton(wide, "home")->getPosition().y, 1296.f, 0.01f);
    EXPECT_NEAR(menuButton(wide, "next")->getPosition().x, 2723.2f, 0.01f);
}

// Touch games hide the arrow that would lead past either end, the flash cards hide both, and Home
// stays visible in each row. The find-egg game at type 2, index 4 also has its arrows lowered.
TEST_F(GameBaseSceneTest, ArrowsShowWhereThereIsAGameToGoTo) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int type;
        int index;
        bool showsPrevious;
        bool showsNext;
        bool isLowered;
    };
    const Row rows[] = {
        {"first touch game", 2, 0, false, true, false},    {"last touch game", 2, 11, true, false, false},
        {"a touch game between", 2, 5, true, true, false}, {"the find-egg game", 2, 4, true, true, true},
        {"a bone-dig game", 1, 4, true, true, false},      {"the flash cards", 3, 5, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Kept in a RefPtr because rawNext is read again after the game below has run a frame, so
        // the tree must stay owned until then.
        engine::RefPtr<engine::Node> raw(GavoUtil::loadCCB(GameBaseScene::kGameMenuFile, nullptr));
        ASSERT_TRUE(raw);
        const engine::Node* rawNext = findTagged(raw.get(), "menu-go-next");
        const engine::Node* rawPrev = findTagged(raw.get(), "menu-go-previous");
        const float s = winSize().height / 768.f;
        // The height at which Previous keeps its top edge after scaling, by the same sum as in the
        // corner test: centre plus half the raw height minus half the scaled height.
        const float designedY = rawPrev->getPosition().y + rawPrev->getContentSize().height / 2 -
                                rawPrev->getContentSize().height * s / 2;

        ProbeGame* game = startProbe(row.type, row.index);
        engine::Node* prev = menuButton(game, "prev");
        engine::Node* next = menuButton(game, "next");
        ASSERT_TRUE(prev != nullptr && next != nullptr);
        EXPECT_EQ(prev->isVisible(), row.showsPrevious);
        EXPECT_EQ(next->isVisible(), row.showsNext);
        EXPECT_TRUE(menuButton(game, "home")->isVisible());
        // The drop is one raw height of the Next button, not multiplied by the scale.
        const float drop = row.isLowered ? rawNext->getContentSize().height : 0.f;
        EXPECT_NEAR(prev->getPosition().y, designedY - drop, 0.01f);
        restartDirector();
    }
}

TEST_F(GameBaseSceneTest, MenuFadesInOverOneSecond) {
    if (!requireAssets()) {
        return;
    }
    ProbeGame* game = startProbe(2, 5);
    auto* home = dynamic_cast<engine::NodeRGBA*>(menuButton(game, "home"));
    ASSERT_NE(home, nullptr);
    // One frame of the fade has already run in startProbe, so the opacity is low but need not be
    // zero.
    EXPECT_LT(home->getOpacity(), 30);
    tickFor(0.5f);
    // Halfway through a one-second fade to 255 the value is near 128; the bounds leave room for
    // frame rounding. The next wait brings the total to 1.1 s, past the end.
    EXPECT_GT(home->getOpacity(), 100);
    EXPECT_LT(home->getOpacity(), 160);
    tickFor(0.6f);
    EXPECT_EQ(home->getOpacity(), 255);
}

// One pulse lasts 0.6 s: 0.3 s up to 1.2 times the menu scale and 0.3 s back down. The scale is
// relative to the game's scale factor, not to 1.
TEST_F(GameBaseSceneTest, ButtonEffectPulsesUntilStopped) {
    if (!requireAssets()) {
        return;
    }
    ProbeGame* game = startProbe(2, 5);
    engine::Node* home = menuButton(game, "home");
    const float s = game->getScaleFactor();
    game->showButtonEffect("home");
    EXPECT_EQ(game->getEffectButtonName(), "home");
    // The menu is still at the start of its fade here, so full opacity shows that the effect makes
    // the button solid at once instead of waiting for the fade.
    EXPECT_EQ(dynamic_cast<engine::NodeRGBA*>(home)->getOpacity(), 255);
    tickFor(0.3f + kFrame);
    EXPECT_NEAR(home->getScale(), s * 1.2f, 0.02f);
    tickFor(0.3f);
    EXPECT_NEAR(home->getScale(), s, 0.02f);
    // Four pulses take 2.4 s, and then the pulsing starts over.
    tickFor(2.1f);
    EXPECT_NEAR(home->getScale(), s * 1.2f, 0.02f);
    game->stopButtonEffect();
    EXPECT_EQ(game->getEffectButtonName(), "");
    // Stopping in mid-pulse must put back the exact menu scale, not leave the enlarged one. The
    // wait that follows proves that no pulse action is still changing it.
    EXPECT_FLOAT_EQ(home->getScale(), s);
    tickFor(0.4f);
    EXPECT_FLOAT_EQ(home->getScale(), s);
}

// --- Completion ------------------------------------------------------------------------

TEST_F(GameBaseSceneTest, CompletionShowsThePraiseThenMovesFromTheLastGameToTheFirstAfterFiveSeconds) {
    if (!requireAssets()) {
        return;
    }
    ProbeGame* game = startProbe(2, 11);
    GavoSoundManager::playBackgroundMusic("sound/flipcard/bgmmatch.mp3");
    // Cleared after the music has started, so what is recorded from here on comes from the
    // completion.
    audio().clearCalls();
    ASSERT_NE(game->getCompleteNode(), nullptr);
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    EXPECT_TRUE(game->getCompleteNode()->hasTagStr("on_complete"));

    game->onComplete(1.0f);
    tickFor(0.9f);
    // The delay given to onComplete is 1.0 s. At 0.9 s nothing may be seen or heard yet; at 1.05 s
    // the screen, the dimming, the sound and then the voice have all come.
    EXPECT_FALSE(game->getCompleteNode()->isVisible());
    EXPECT_TRUE(playedEffects().empty());
    tickFor(0.15f);
    EXPECT_TRUE(game->getCompleteNode()->isVisible());
    EXPECT_TRUE(game->getCompleteDim()->isVisible());
    EXPECT_EQ(game->getCompleteDim()->getOpacity(), 50);
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{game->getCompleteSoundPath(), game->getCompleteVoicePath()}));
    const std::vector<std::string> operations = audio().getOperations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "stopMusic"), operations.end());
    EXPECT_NE(std::find(operations.begin(), operations.end(), "stopAllEffects"), operations.end());

    tickFor(4.9f);
    // About 5.95 s after the call and 4.95 s after the screen appeared, four whole seconds have
    // been counted. The next 0.2 s brings the fifth, and with it the request.
    EXPECT_EQ(game->getAutoTransitionTicks(), 4);
    EXPECT_TRUE(m_requests.empty());
    tickFor(0.2f);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0], (Request{2, 0, true}));
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(runningScene()), nullptr);
    // The automatic move plays no button sound.
    EXPECT_EQ(countOf(playedEffects(), kButtonSound), 0);
    // Long enough for the slide to end, so the running scene is the new game itself and no longer
    // the transition.
    tickFor(0.7f);
    auto* next = dynamic_cast<GameBaseScene*>(runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getGameIndex(), 0);
}

// English has six voices, numbered 0 to 5, and the other languages with their own folder have
// four. A locale without one, French here, uses the English set and so also counts six.
TEST_F(GameBaseSceneTest, CompletionVoiceFollowsTheSelectedLocale) {
    struct Row {
        const char* name;
        const char* locale;
        const char* voicePattern;
    };
    const Row rows[] = {
        {"english", "en", R"(sound/last/en/[0-5]\.mp3)"},
        {"french falls back to english", "fr", R"(sound/last/en/[0-5]\.mp3)"},
        {"japanese", "ja", R"(sound/last/ja/[0-3]\.mp3)"},
        {"korean", "ko", R"(sound/last/ko/[0-3]\.mp3)"},
        {"chinese", "zh", R"(sound/last/zh/[0-3]\.mp3)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setSelectedLocale(row.locale);
        std::set<std::string> voices;
        std::set<std::string> effects;
        ProbeGame* game = ProbeGame::create(2, 3);
        ASSERT_NE(game, nullptr);
        // The probe is not run, so calling the setter repeatedly takes the place of repeated
        // entries. With six equal and independent choices, the chance that sixty picks leave one
        // out is about one in ten thousand.
        for (int visit = 0; visit < 60; ++visit) {
            game->setOnCompleteSoundEffects();
            EXPECT_TRUE(std::regex_match(game->getCompleteVoicePath(), std::regex(row.voicePattern)))
                << game->getCompleteVoicePath();
            EXPECT_TRUE(
                std::regex_match(game->getCompleteSoundPath(), std::regex(R"(sound/last/[01]\.mp3)")));
            voices.insert(game->getCompleteVoicePath());
            effects.insert(game->getCompleteSoundPath());
        }
        // Over sixty visits every choice comes up.
        EXPECT_EQ(voices.size(),
                  std::string(row.locale) == "en" || std::string(row.locale) == "fr" ? 6u : 4u);
        EXPECT_EQ(effects.size(), 2u);
    }
    engine::AutoreleasePool::getInstance().drain();
}

// --- Navigation ------------------------------------------------------------------------

TEST_F(GameBaseSceneTest, PreviousAndNextSlideToTheNeighbourAndHandleTheMusicByType) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int type;
        int index;
        bool pressesNext;
        Request expected;
        bool stopsMusic;
        bool slidesFromRight;
    };
    const Row rows[] = {
        {"next bone dig keeps the track", 1, 4, true, {1, 5, false}, false, true},
        {"previous bone dig keeps the track", 1, 5, false, {1, 4, false}, false, false},
        {"next touch game restarts the music", 2, 3, true, {2, 4, true}, true, true},
        {"previous touch game restarts the music", 2, 3, false, {2, 2, true}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_requests.clear();
        ProbeGame* game = startProbe(row.type, row.index);
        GavoSoundManager::playBackgroundMusic("sound/bone/bgmdig.mp3");
        // Starting the track would itself be recorded, so the list is cleared before the tap and a
        // stopMusic found later belongs to the navigation.
        audio().clearCalls();
        engine::Node* button = menuButton(game, row.pressesNext ? "next" : "prev");
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        // A frame with no elapsed time follows the tap, so the slide checked below is still under
        // way.
        tick(0.f);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(m_requests[0], row.expected);
        const std::vector<std::string> operations = audio().getOperations();
        EXPECT_EQ(std::find(operations.begin(), operations.end(), "stopMusic") != operations.end(),
                  row.stopsMusic);
        EXPECT_EQ(countOf(playedEffects(), kButtonSound), 1);
        if (row.slidesFromRight) {
            EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(runningScene()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(runningScene()), nullptr);
        }
        // The leaving game gives up its menu as soon as the move begins, while it is still on
        // screen, so its buttons cannot be pressed a second time during the slide.
        EXPECT_EQ(GavoUtil::findFirstChildByTag(game, GameBaseScene::kGameMenuTag, false), nullptr);
        tickFor(0.7f);
        auto* arrived = dynamic_cast<GameBaseScene*>(runningScene());
        ASSERT_NE(arrived, nullptr);
        EXPECT_EQ(arrived->getGameIndex(), row.expected.index);
        restartDirector();
    }
}

// A move that cannot happen must be dropped before the menu is taken down; otherwise the player
// would be left in a game without buttons. Previous at index 0 does not go round to 11, unlike the
// automatic move, which goes from 11 to 0.
TEST_F(GameBaseSceneTest, NavigationWithNowhereToGoKeepsTheSceneAndItsMenu) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        int index;
        bool pressesNext;
        bool isNeighbourMissing;
    };
    const Row rows[] = {
        {"previous at the first game", 0, false, false},
        {"next when the next game cannot be built", 6, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.isNeighbourMissing) {
            // Replaces the fixture's maker, so the neighbour comes back as null. startProbe still
            // works because it does not go through the maker.
            GameBaseScene::setSceneMakerForTests([](int, int, bool) -> GameBaseScene* { return nullptr; });
        }
        ProbeGame* game = startProbe(2, row.index);
        if (row.pressesNext) {
            game->onClickNextButton(nullptr);
        } else {
            game->onClickPreviousButton(nullptr);
        }
        tick();
        EXPECT_EQ(runningScene(), game);
        EXPECT_NE(menuButton(game, "home"), nullptr);
        // Called by code, not pressed: no button sound.
        EXPECT_EQ(countOf(playedEffects(), kButtonSound), 0);
        restartDirector();
    }
}

TEST_F(GameBaseSceneTest, BackGoesHomeAsHomeDoesWithOneButtonSound) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        bool usesBackKey;
    };
    for (const Row& row : {Row{"home button", false}, Row{"back key", true}}) {
        SCOPED_TRACE(row.name);
        ProbeGame* game = startProbe(2, 7);
        // Kept for the checks after it has gone.
        const engine::RefPtr<ProbeGame> held(game);
        // Lets the menu's one-second fade finish before Home or Back is used.
        tickFor(1.1f);
        GavoSoundManager::playBackgroundMusic("sound/run/bgmrun.mp3");
        audio().clearCalls();
        if (row.usesBackKey) {
            pressBack();
        } else {
            tap(centreOf(menuButton(game, "home")));
        }
        EXPECT_EQ(countOf(playedEffects(), kButtonSound), 1);
        // The move home waits for its pictures, and this hands over the loaded ones. Only after it
        // can the pending count be zero and the transition be running.
        deliverAsyncTextures();
        EXPECT_EQ(game->getPendingImageCount(), 0);
        // The music plays until the pictures are in.
        const std::vector<std::string> operations = audio().getOperations();
        EXPECT_NE(std::find(operations.begin(), operations.end(), "stopMusic"), operations.end());
        EXPECT_NE(dynamic_cast<GavoTransition_CrossFade*>(runningScene()), nullptr)
            << classNameOf(runningScene());
        auto* home = dynamic_cast<MainMenuScene*>(incomingScene());
        ASSERT_NE(home, nullptr);
        // Counted a second time because Back leads to the same place as the Home button: the later
        // part of the move must not add another sound.
        EXPECT_EQ(countOf(playedEffects(), kButtonSound), 1);
        // The main menu is no game, so the scene maker must not have been asked.
        EXPECT_TRUE(m_requests.empty());
        for (const char* picture : {"mainmenu/list/03/07.png", "mainmenu/bg/main_title_en.png"}) {
            EXPECT_NE(engine::TextureCache::getInstance().textureForKey(
                          engine::TextureCache::getInstance().keyForPath(picture)),
                      nullptr)
                << picture;
        }
        restartDirector();
    }
}

// The 65 entries are 12 fixed backgrounds, 1 title for the locale, 4 pictures for each of 12
// albums and 4 shared list pictures: 12 + 1 + 48 + 4. Album n has its title at 13 + 4(n - 1) + 3,
// which gives 16 for the first and 60 for the twelfth.
TEST_F(GameBaseSceneTest, HomePreloadListNamesTheHomeScenesPicturesInOrder) {
    const std::vector<std::string> list = GameBaseScene::mainSceneImageList("ja");
    ASSERT_EQ(list.size(), 65u);
    EXPECT_EQ(list[0], "mainmenu/bg/btn_card_off.png");
    EXPECT_EQ(list[5], "mainmenu/bg/main_back.png");
    EXPECT_EQ(list[11], "mainmenu/bg/bugs_wing_02.png");
    EXPECT_EQ(list[12], "mainmenu/bg/main_title_ja.png");
    EXPECT_EQ(std::vector<std::string>(list.begin() + 13, list.begin() + 17),
              (std::vector<std::string>{"mainmenu/list/01/01.png", "mainmenu/list/02/01.png",
                                        "mainmenu/list/03/01.png", "mainmenu/list/title/ja_title_01.png"}));
    EXPECT_EQ(list[60], "mainmenu/list/title/ja_title_12.png");
    EXPECT_EQ(std::vector<std::string>(list.begin() + 61, list.end()),
              (std::vector<std::string>{"mainmenu/list/bg_half.png", "mainmenu/list/rect_white.png",
                                        "mainmenu/list/rect.png", "mainmenu/list/btn_play.png"}));
}

TEST_F(GameBaseSceneTest, MissingHomePicturesCountAsLoaded) {
    // A root with two of the pictures only: the move home must not wait for the rest.
    const std::string root = testing_support::uniqueTempPath("home-pictures") + "/";
    std::filesystem::create_directories(root + "mainmenu/bg");
    if (assetRoot().empty()) {
        GTEST_SKIP() << "the staged assets were not found: no picture to copy";
    }
    for (const char* picture : {"mainmenu/bg/btn_card_on.png", "mainmenu/bg/bugs_01.png"}) {
        std::filesystem::copy_file(assetRoot() + picture, root + picture,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The root is switched before the probe is created, so the game's own layouts are absent too;
    // the way home must work without them.
    engine::FileUtils::getInstance().setResourceRoot(root);
    ProbeGame* game = ProbeGame::create(2, 2);
    ASSERT_NE(game, nullptr);
    const engine::RefPtr<ProbeGame> held(game);
    runScene(game);
    // Called directly, since without a menu layout there is no button to tap.
    game->onClickHomeButton(nullptr);
    // At most the two copied pictures can be pending. Counting an absent file as pending would
    // leave the game waiting for a load that does not come.
    EXPECT_GT(game->getPendingImageCount(), 0);
    EXPECT_LE(game->getPendingImageCount(), 2);
    deliverAsyncTextures();
    EXPECT_EQ(game->getPendingImageCount(), 0);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(incomingScene()), nullptr);
}

// --- Leaving and broken assets -------------------------------------------------------

TEST_F(GameBaseSceneTest, LeavingAtAnyMomentLeavesNoTimersActionsOrTexturesBehind) {
    if (!requireAssets()) {
        return;
    }
    struct Row {
        const char* name;
        std::function<void(ProbeGame*)> play;
    };
    const Row rows[] = {
        {"while the menu fades in", [](ProbeGame*) { tickFor(0.3f); }},
        {"while a button pulses",
         [](ProbeGame* game) {
             game->showButtonEffect("next");
             tickFor(0.5f);
         }},
        {"while the completion waits",
         [](ProbeGame* game) {
             game->onComplete(2.f);
             tickFor(0.5f);
         }},
        {"while the completion counts down",
         [](ProbeGame* game) {
             game->onComplete(0.1f);
             tickFor(2.f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Unused textures left by earlier work are dropped before counting, and again before the
        // second count, so the two numbers differ only by what this row leaves in use.
        engine::TextureCache::getInstance().removeUnusedTextures();
        const std::size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
        ProbeGame* game = startProbe(2, 5);
        row.play(game);
        {
            // Held here, the nodes keep their pictures: they go before the cache is counted.
            const auto nodes = collectNodes(game);
            // Guards the test itself: if nothing were running at this moment, the zero counts
            // below would prove nothing.
            ASSERT_GT(leftoverActions(nodes) + leftoverTimers(nodes), 0u);
            engine::Director::getInstance().replaceScene(engine::Scene::create());
            tick();
            tick();
            engine::AutoreleasePool::getInstance().drain();
            EXPECT_EQ(leftoverActions(nodes), 0u);
            EXPECT_EQ(leftoverTimers(nodes), 0u);
            EXPECT_EQ(game->getChildrenCount(), 0u);
        }
        // Nothing the game had under way starts a sound once it has gone.
        audio().clearCalls();
        // Six seconds covers what was still due. The waiting completion would have sounded 1.5 s
        // later (2.0 - 0.5), and the countdown would have asked for a game about 3.1 s later (0.1
        // + 5 - 2).
        tickFor(6.f);
        EXPECT_TRUE(playedEffects().empty());
        EXPECT_TRUE(playedMusic().empty());
        EXPECT_TRUE(m_requests.empty());
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), texturesBefore);
        restartDirector();
    }
}

// Covers two failures at once: the completion layout exists but cannot be read, and the menu
// layout does not exist. The first is logged at creation, the second once the scene runs.
TEST_F(GameBaseSceneTest, SceneWithoutItsLayoutsStillComesUpAndStillMovesOn) {
    const std::string root = testing_support::uniqueTempPath("no-layouts") + "/";
    std::filesystem::create_directories(root + "game_last");
    // A completion layout that is no layout at all.
    std::ofstream(root + "game_last/dino_game_last.ccbi", std::ios::binary) << "not a layout";
    engine::FileUtils::getInstance().setResourceRoot(root);

    ProbeGame* game = ProbeGame::create(2, 8);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(logMentions("game_last/dino_game_last.ccbi"));
    runScene(game);
    tick();
    EXPECT_TRUE(logMentions("game_menu/game_menu_ui.ccbi"));
    EXPECT_EQ(game->getCompleteNode(), nullptr);

    game->onComplete(0.5f);
    // The delay of 0.5 s and the five-second countdown make 5.5 s, so the request is due within
    // 5.7 s. The countdown must therefore run without a completion node.
    tickFor(5.7f);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0], (Request{2, 9, true}));
}

TEST_F(GameBaseSceneTest, StormOverTheMenuCompletionAndBackLeavesNothingRunning) {
    if (!requireAssets()) {
        return;
    }
    // A fixed seed repeats the same sequence from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.f, 1024.f);
    std::uniform_real_distribution<float> y(0.f, 768.f);
    // Taps stay below the Home button's row (Previous and Next are in reach); Back goes home.
    std::uniform_real_distribution<float> tapY(0.f, 620.f);
    // Out of 200 values, 150 are taps, 30 are drags, 18 complete the game and 2 press Back. Back
    // stays rare because it leaves the games and forces a restart.
    std::uniform_int_distribution<int> kind(0, 199);
    std::uniform_int_distribution<int> frames(0, 8);
    std::uniform_int_distribution<int> type(1, 2);
    std::uniform_int_distribution<int> index(0, 11);
    startProbe(type(random), index(random));
    int moves = 0;
    for (int step = 0; step < 5000; ++step) {
        engine::Scene* running = runningScene();
        if (dynamic_cast<GameBaseScene*>(running) == nullptr &&
            dynamic_cast<engine::TransitionScene*>(running) == nullptr) {
            // Home: a new game.
            restartDirector();
            startProbe(type(random), index(random));
            ++moves;
        }
        const int what = kind(random);
        // Null while a transition runs. After a finished move it is a probe again, because the
        // fixture's maker builds the neighbours too.
        auto* game = dynamic_cast<ProbeGame*>(runningScene());
        if (what < 150) {
            tap(engine::Vec2(x(random), tapY(random)));
        } else if (what < 180) {
            drag(engine::Vec2(x(random), y(random)), engine::Vec2(x(random), y(random)), 3);
        } else if (what < 198) {
            // Completion is started just where the auto-transition limit is still zero, so a
            // countdown already set up is not begun again. The delay runs from 0 to 1 s in
            // eighths.
            if (game != nullptr && game->getAutoTransitionLimit() == 0) {
                game->onComplete(static_cast<float>(frames(random)) / 8.f);
            }
        } else {
            pressBack();
        }
        for (int i = frames(random); i > 0; --i) {
            tick();
        }
        deliverAsyncTextures();
    }
    // Shows that the storm really changed scenes: restarts from Home and requests to the maker
    // together must exceed ten.
    EXPECT_GT(moves + static_cast<int>(m_requests.size()), 10);
    // Gives a transition or a move home that is under way time to finish before the final look. If
    // the storm ended at Home, there is no game left to check and the block is skipped.
    tickFor(1.f);
    deliverAsyncTextures();
    tickFor(1.f);
    if (auto* game = dynamic_cast<GameBaseScene*>(runningScene()); game != nullptr) {
        const auto nodes = collectNodes(game);
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        tick();
        tick();
        EXPECT_EQ(leftoverActions(nodes), 0u);
        EXPECT_EQ(leftoverTimers(nodes), 0u);
    }
}

// LocalUtil keeps a record of the indicator it has shown, while the scene owns the node. Removing
// the scene's children destroys the node without going through hideLoading, so the record has to
// notice this by itself.
TEST_F(GameBaseSceneTest, LoadingIndicatorGoneWithTheScenesChildrenIsNeitherTouchedNorCountedAsShown) {
    // A game scene drops its children when it leaves, the loading indicator of
    // Home among them; the scene that comes next may stand at the same address.
    ProbeGame* game = ProbeGame::create(2, 1);
    ASSERT_NE(game, nullptr);
    runScene(game);
    LocalUtil::showLoading();
    // Counts by class among the scene's direct children, reading them anew on each call, so it
    // does not depend on LocalUtil's own record.
    const auto countIndicators = [game] {
        return std::count_if(game->getChildren().begin(), game->getChildren().end(), [](engine::Node* child) {
            return dynamic_cast<PopupLoading*>(child) != nullptr;
        });
    };
    ASSERT_EQ(countIndicators(), 1);
    game->removeAllChildren();
    // Draining makes sure that no pending autorelease keeps the old indicator alive, so the next
    // call meets a node that is really gone.
    engine::AutoreleasePool::getInstance().drain();
    tick();

    LocalUtil::showLoading();
    // One again: a record that still took the old indicator as shown would add nothing and leave
    // zero here.
    EXPECT_EQ(countIndicators(), 1);
    LocalUtil::hideLoading();
    // Hiding is not checked at once; the indicator gets half a second to leave the scene.
    tickFor(0.5f);
    EXPECT_EQ(countIndicators(), 0);
    game->removeAllChildren();
    // Hiding with nothing shown must do no harm, and the record must end up empty.
    LocalUtil::hideLoading();
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.popup, nullptr);
}

} // namespace
} // namespace game_test
