/*
 * Builds the game for a type and an index, and gives the games their common frame: the button
 * menu, moves to a neighbour, the ending and the way home. The menu is added once the entering
 * transition has finished, and is later found by its tag instead of being held in a member. The
 * ending runs from `onComplete` through a delay to the screen and sounds, then a ticking timer
 * takes the same path as the Next button. Going home first counts down the main menu's pictures
 * and replaces the scene at zero. The completion screen and sounds must be set up after `init` and
 * before `onComplete`.
 */
#include "games/GameBaseScene.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color4B.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionSlideInL.h"
#include "engine/core/TransitionSlideInR.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoTransition_CrossFade.h"
#include "framework/GavoUtil.h"
#include "games/GameBoneDigBrake.h"
#include "games/GameBoneDigBrush.h"
#include "games/GameFeed.h"
#include "games/GameFindEgg.h"
#include "games/GameFlipCard.h"
#include "games/GameHeading.h"
#include "games/GameRun.h"
#include "games/GameSlot.h"
#include "games/GameSweep.h"
#include "games/GameToothBrush.h"
#include "scenes/FlashCardScene.h"
#include "scenes/MainMenuScene.h"

#include <cstdio>
#include <utility>

// Index: the factory table, initialisation, navigation, the Back key,
// completion, the game menu, the preloading before going home, stage hooks.

namespace {

constexpr const char* kTag = "GameBaseScene";
constexpr int kLogPriority = 3;

// The layouts' height that gives a scale of 1; `init` divides the window height by it.
constexpr float kDesignHeight = 768.f;
constexpr float kWideScreenRatio = 1.78f;
constexpr float kSlideSeconds = 0.6f;
constexpr float kCrossFadeSeconds = 0.6f;
constexpr int kAutoTransitionSeconds = 5;
constexpr float kAutoTransitionInterval = 1.f;
constexpr const char* kAutoTransitionKey = "timerForAutoTransition";

constexpr int kGameMenuZOrder = 600;
// The completion screen covers the game's content and stays under the menu,
// whatever order a game builds its content in.
constexpr int kCompleteZOrder = 590;
// Out of 255, so the black layer darkens the game by about a fifth and leaves it visible behind
// the completion screen.
constexpr std::uint8_t kCompleteDimOpacity = 50;
constexpr int kLightCount = 3;
constexpr int kCompleteSoundChoices = 2;
constexpr int kLocalVoiceChoices = 4;
constexpr int kEnglishVoiceChoices = 6;

constexpr float kMenuFadeSeconds = 1.f;
// The wide-screen positions are fractions of the window, used in `placeMenuButtons` only above
// `kWideScreenRatio`.
constexpr float kWideHomeX = 0.08f;
constexpr float kWideHomeY = 0.9f;
constexpr float kWidePrevX = 0.08f;
constexpr float kWideNextX = 0.92f;
// Has to stay equal to the GameFindEgg case in `gameClassFor`, since `addGameMenu` lowers the
// arrows for this index.
constexpr int kFindEggIndex = 4;

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.3f;
constexpr int kPulseCount = 4;

constexpr int kAlbumCount = 12;
constexpr int kAlbumPictureFolders = 3;

// Tags the menu layout itself carries. `addGameMenu` finds the buttons by these and then adds the
// tags that `findMenuButton` is asked for later.
const char* const kMenuHome = "menu-go-home";
const char* const kMenuPrevious = "menu-go-previous";
const char* const kMenuNext = "menu-go-next";

// The game class for a type and index: the class name (null for a combination
// no class is known for) and its creation (null while that game is not part
// of the build).
struct GameClass {
    const char* name;
    GameBaseScene* (*create)(int index);
};

// Gives every game's own `create` the same signature, so that one plain function pointer type fits
// the whole table; the result converts to the base pointer.
template <typename Game> GameBaseScene* createGame(int index) {
    return Game::create(index);
}

// The flash card is answered before the range check, so it accepts any index. For the other types
// the check comes first, which keeps negative numbers away from the `% 2` test, where -1 % 2 gives
// -1 and would count as even.
GameClass gameClassFor(int type, int index) {
    if (type == GameBaseScene::kTypeFlashCard) {
        return {"FlashCardScene", &createGame<FlashCardScene>};
    }
    if (index < 0 || index >= GameBaseScene::kGameCount) {
        return {nullptr, nullptr};
    }
    if (type == GameBaseScene::kTypeBoneDig) {
        // Odd albums dig with the brush, even ones (0 included) with the hammer.
        return index % 2 == 1 ? GameClass{"GameBoneDigBrush", &createGame<GameBoneDigBrush>}
                              : GameClass{"GameBoneDigBrake", &createGame<GameBoneDigBrake>};
    }
    if (type != GameBaseScene::kTypeTouch) {
        return {nullptr, nullptr};
    }
    switch (index) {
    case 0:
        return {"GameFeed", &createGame<GameFeed>};
    case 1:
    case 7:
        return {"GameRun", &createGame<GameRun>};
    case 2:
    case 9:
        return {"GameToothBrush", &createGame<GameToothBrush>};
    case 3:
    case 8:
        return {"GameSweep", &createGame<GameSweep>};
    case 4:
        return {"GameFindEgg", &createGame<GameFindEgg>};
    case 5:
    case 10:
        return {"GameSlot", &createGame<GameSlot>};
    case 6:
        return {"GameHeading", &createGame<GameHeading>};
    // Reached by the indices in range that have no case of their own, from 11 upwards.
    default:
        return {"GameFlipCard", &createGame<GameFlipCard>};
    }
}

engine::Size windowSize() {
    return engine::Director::getInstance().getVisibleSize();
}

// The pattern must take a string and then an integer, in that order, because the compiler does not
// check it through this wrapper. Results longer than 127 characters are cut off.
std::string format(const char* pattern, const std::string& text, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), number);
    return buffer;
}

std::string format(const char* pattern, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// Gives null for a null node and for one without an opacity of its own, so callers test the result
// before fading.
engine::NodeRGBA* asColoured(engine::Node* node) {
    return dynamic_cast<engine::NodeRGBA*>(node);
}

// Held in a function-local static, so it exists from its first use whatever the initialisation
// order, and it starts empty.
GameBaseScene::SceneMaker& sceneMaker() {
    static GameBaseScene::SceneMaker gs_maker;
    return gs_maker;
}

// An empty maker means the real factory. Either way the result may be null, which `goToNeighbour`
// treats as having nowhere to go.
GameBaseScene* makeNeighbour(int type, int index, bool playBgm) {
    const GameBaseScene::SceneMaker& maker = sceneMaker();
    return maker ? maker(type, index, playBgm) : GameBaseScene::create(type, index, playBgm);
}

} // namespace

// --- Factory -------------------------------------------------------------------------

GameBaseScene* GameBaseScene::create(int type, int index, bool playBgm) {
    const GameClass game = gameClassFor(type, index);
    if (game.name == nullptr) {
        engine::log(kLogPriority, kTag, "create(): no game for type %d and index %d", type, index);
        return nullptr;
    }
    if (game.create == nullptr) {
        engine::log(kLogPriority, kTag, "create(): %s (type %d, index %d) is not part of this build",
                    game.name, type, index);
        return nullptr;
    }
    GameBaseScene* scene = game.create(index);
    if (scene == nullptr) {
        engine::log(kLogPriority, kTag, "create(): %s for index %d could not be built", game.name, index);
        return nullptr;
    }
    // The game's `create` receives only the index, so the type and the music flag are written
    // here, after its `init` has run. Code inside a game's `init` cannot yet rely on either of
    // them.
    scene->setIdentity(type, index, playBgm);
    return scene;
}

GameBaseScene::~GameBaseScene() = default;

// Replaces the maker for every scene in the process until it is set again; passing an empty
// function brings the real factory back.
void GameBaseScene::setSceneMakerForTests(SceneMaker maker) {
    sceneMaker() = std::move(maker);
}

// Wraps to the opposite end instead of using a remainder, which suits steps of one: -1 gives the
// last game and `kGameCount` gives 0. A larger overshoot lands on the same ends.
int GameBaseScene::checkDinoIndex(int index) {
    if (index < 0) {
        return kGameCount - 1;
    }
    if (index >= kGameCount) {
        return 0;
    }
    return index;
}

void GameBaseScene::stopW5Effect() {
    GavoSoundManager::stopAllEffects();
}

// Lists 65 pictures: 12 fixed ones, the title, four for each of the 12 albums (48) and four shared
// list pictures. For folder 1 and album 5 the path is "mainmenu/list/01/05.png", and with locale
// "en" the title is "mainmenu/list/title/en_title_05.png". The length of this list becomes the
// pending count when going home.
std::vector<std::string> GameBaseScene::mainSceneImageList(const std::string& locale) {
    std::vector<std::string> list = {
        "mainmenu/bg/btn_card_off.png", "mainmenu/bg/btn_card_on.png",      "mainmenu/bg/btn_i_off.png",
        "mainmenu/bg/btn_i_on.png",     "mainmenu/bg/main_back_bottom.png", "mainmenu/bg/main_back.png",
        "mainmenu/bg/main_down_01.png", "mainmenu/bg/main_down_04.png",     "mainmenu/bg/bugs_01.png",
        "mainmenu/bg/bugs_02.png",      "mainmenu/bg/bugs_wing_01.png",     "mainmenu/bg/bugs_wing_02.png",
    };
    list.push_back("mainmenu/bg/main_title_" + locale + ".png");
    for (int album = 1; album <= kAlbumCount; ++album) {
        for (int folder = 1; folder <= kAlbumPictureFolders; ++folder) {
            char path[64];
            std::snprintf(path, sizeof path, "mainmenu/list/%02d/%02d.png", folder, album);
            list.emplace_back(path);
        }
        char title[96];
        std::snprintf(title, sizeof title, "mainmenu/list/title/%s_title_%02d.png", locale.c_str(), album);
        list.emplace_back(title);
    }
    list.insert(list.end(), {"mainmenu/list/bg_half.png", "mainmenu/list/rect_white.png",
                             "mainmenu/list/rect.png", "mainmenu/list/btn_play.png"});
    return list;
}

// --- Initialisation ------------------------------------------------------------------

bool GameBaseScene::init(int type, int index, bool playBgm) {
    if (!GavoScene::init()) {
        engine::log(kLogPriority, kTag, "init(): the scene node could not be made");
        return false;
    }
    // Drops the effects of the scene before, so a game must preload its own after this call or
    // they are unloaded again.
    GavoSoundManager::unloadAllEffects();
    m_screenSize = windowSize();
    m_gameType = type;
    m_gameIndex = index;
    m_playBgm = playBgm;
    // Scales by height alone: a window 1536 high gives 2, one 384 high gives 0.5. The menu buttons
    // and their pulse are sized from this.
    m_scaleFactor = m_screenSize.height / kDesignHeight;
    return true;
}

bool GameBaseScene::init(int type, int index) {
    return init(type, index, true);
}

// Stores the index as the type as well; for a scene made through `create(type, index, playBgm)`,
// `setIdentity` then writes the requested type over it.
bool GameBaseScene::init(int index) {
    return init(index, index);
}

void GameBaseScene::setIdentity(int type, int index, bool playBgm) {
    m_gameType = type;
    m_gameIndex = index;
    m_playBgm = playBgm;
}

// --- Navigation ----------------------------------------------------------------------

void GameBaseScene::onClickHomeButton(engine::Ref* sender) {
    GavoSoundManager::stopAllEffects();
    // Stops the auto-transition timer too, which could otherwise move to the next game while the
    // home pictures are still loading.
    unscheduleAllSelectors();
    // A second tap during loading must not start the list again, as that would reset the pending
    // count while earlier loads are still to report.
    if (!m_isGoingHome) {
        m_isGoingHome = true;
        loadMainSceneImageCache();
    }
    if (sender != nullptr) {
        GavoSoundManager::playEffect(kButtonSound);
    }
}

void GameBaseScene::onClickPreviousButton(engine::Ref* sender) {
    goToNeighbour(sender, -1);
}

void GameBaseScene::onClickNextButton(engine::Ref* sender) {
    goToNeighbour(sender, +1);
}

// Handles both directions: `step` is +1 or -1. The menu is removed before the neighbour is built,
// so its buttons cannot start a second move during the slide.
void GameBaseScene::goToNeighbour(engine::Ref* sender, int step) {
    stopW5Effect();
    unscheduleAllSelectors();
    // Bone-dig games share one track, which plays on; every touch game starts its own.
    const bool keepsMusic = m_gameType == kTypeBoneDig;
    if (!keepsMusic) {
        GavoSoundManager::stopBackgroundMusic();
    }
    removeGameMenu();

    bool hasMoved = false;
    // Going back stops at the first game, while going forward wraps: from the last index, +1
    // becomes `kGameCount` and `checkDinoIndex` turns it into 0. The Next button is hidden on the
    // last game, so that wrap is reached through the auto-transition timer.
    if (step > 0 || m_gameIndex > 0) {
        // The neighbour is told to start its music exactly when this scene has stopped its own.
        // Building it runs its `init`, which unloads all effects.
        GameBaseScene* next = makeNeighbour(m_gameType, checkDinoIndex(m_gameIndex + step), !keepsMusic);
        engine::Scene* transition = nullptr;
        if (next != nullptr) {
            transition =
                step > 0
                    ? static_cast<engine::Scene*>(engine::TransitionSlideInR::create(kSlideSeconds, next))
                    : engine::TransitionSlideInL::create(kSlideSeconds, next);
        }
        if (transition != nullptr) {
            engine::log(kLogPriority, kTag, "to type %d index %d", m_gameType,
                        checkDinoIndex(m_gameIndex + step));
            LocalUtil::replaceScene(transition);
            hasMoved = true;
        }
    }
    // Staying here (no neighbour to go to) keeps the child a way out.
    if (!hasMoved) {
        engine::log(kLogPriority, kTag, "no scene to move to from type %d index %d; the menu comes back",
                    m_gameType, m_gameIndex);
        addGameMenu();
    }
    // The click comes last, after the stop at the top and after the neighbour's `init` has
    // unloaded the effects. The timer passes null and so moves on without a click.
    if (sender != nullptr) {
        GavoSoundManager::playEffect(kButtonSound);
    }
}

void GameBaseScene::keyBackClicked() {
    GavoSoundManager::playEffect(kButtonSound);
    onClickHomeButton(nullptr);
}

void GameBaseScene::onClickEvent(engine::Node* node, GavoCommand* command, engine::Touch* touch) {
    engine::log(kLogPriority, kTag, "ONCLICKEVENT");
    GavoScene::onClickEvent(node, command, touch);
}

// --- Completion ----------------------------------------------------------------------

void GameBaseScene::setOnCompleteNode() {
    const engine::Size window = windowSize();
    // Made hidden and sized to the window. If it cannot be created the ending goes on without the
    // dimming, as `delayOnComplete` checks for it.
    m_completeDim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kCompleteDimOpacity), window.width,
                                               window.height);
    if (m_completeDim != nullptr) {
        m_completeDim->setVisible(false);
        addChild(m_completeDim, kCompleteZOrder);
    }

    m_completeNode = GavoUtil::loadCCB(kCompleteFile, this);
    if (m_completeNode == nullptr) {
        engine::log(kLogPriority, kTag,
                    "setOnCompleteNode(): %s could not be loaded; the game ends without it", kCompleteFile);
        return;
    }
    float fit = 1.f;
    engine::Node* background = GavoUtil::findFirstChildByTag(m_completeNode, "spBG", false);
    const float backgroundWidth =
        background != nullptr ? background->getContentSize().width * background->getScaleX() : 0.f;
    if (backgroundWidth > 0.f) {
        // Fits the picture's width to the window and lets the height follow. A 2048 wide
        // background in a 1024 wide window gives 0.5. The test above keeps a zero width out of the
        // division.
        fit = window.width / backgroundWidth;
    } else {
        engine::log(kLogPriority, kTag,
                    "setOnCompleteNode(): no \"spBG\" with a width; the screen is not fitted");
    }
    for (int i = 0; i < kLightCount; ++i) {
        engine::Node* light = GavoUtil::findFirstChildByTag(m_completeNode, format("spLight%d", i), false);
        if (light != nullptr) {
            // The whole layout is scaled by `fit` further down, so the height is divided by it
            // first: with a window 768 high and a fit of 0.5 the light sits at 1536 and appears at
            // 768, the top edge.
            light->setPositionY(window.height / fit);
        }
    }
    m_completeNode->setPosition(getContentSize().width * 0.5f, 0.f);
    m_completeNode->setScale(fit);
    m_completeNode->addTagStr(kOnCompleteTag);
    m_completeNode->setVisible(false);
    addChild(m_completeNode, kCompleteZOrder);
}

// Picks the sound and the voice ahead of time and preloads both, so that they are ready when
// `delayOnComplete` plays the stored paths. Korean, Chinese and Japanese have their own voice
// folders; every other locale uses the English one, which has a larger choice.
void GameBaseScene::setOnCompleteSoundEffects() {
    m_completeSoundPath = format("sound/last/%d.mp3", GavoRandom::random_int(kCompleteSoundChoices));
    const std::string locale = UserDataManager::it()->getSelectedLocale();
    if (locale == "ko" || locale == "zh" || locale == "ja") {
        m_completeVoicePath =
            format("sound/last/%s/%d.mp3", locale, GavoRandom::random_int(kLocalVoiceChoices));
    } else {
        m_completeVoicePath = format("sound/last/en/%d.mp3", GavoRandom::random_int(kEnglishVoiceChoices));
    }
    GavoSoundManager::preloadEffect(m_completeSoundPath);
    GavoSoundManager::preloadEffect(m_completeVoicePath);
}

void GameBaseScene::onComplete(float delay) {
    // Without the completion layout the scene itself waits, so the game still moves on.
    engine::Node* holder = m_completeNode != nullptr ? m_completeNode : this;
    if (m_completeNode == nullptr) {
        engine::log(kLogPriority, kTag,
                    "onComplete(): no completion screen; only the sounds and the move follow");
    }
    // `delay` is in seconds and lets the game's last animation finish before the completion screen
    // appears.
    holder->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(this, &GameBaseScene::delayOnComplete)}));
}

void GameBaseScene::delayOnComplete() {
    if (m_completeNode != nullptr) {
        if (m_completeDim != nullptr) {
            m_completeDim->setVisible(true);
        }
        m_completeNode->setVisible(true);
        auto* timelines = dynamic_cast<engine::AnimationManager*>(m_completeNode->getUserObject());
        // A negative id means the layout has no timeline marked to play by itself. The timeline is
        // started here, so that it begins when the screen becomes visible.
        if (timelines != nullptr && timelines->getAutoPlaySequenceId() >= 0) {
            timelines->runTimelineById(static_cast<int>(timelines->getAutoPlaySequenceId()), 0.f);
        }
    }
    engine::log(kLogPriority, kTag, "complete: %s and %s, the next game in %d s", m_completeSoundPath.c_str(),
                m_completeVoicePath.c_str(), kAutoTransitionSeconds);
    // Everything still sounding is silenced before the two completion sounds start; in the other
    // order they would be cut off at once.
    GavoSoundManager::stopAllEffects();
    GavoSoundManager::stopBackgroundMusic();
    GavoSoundManager::playEffect(m_completeSoundPath);
    GavoSoundManager::playEffect(m_completeVoicePath);
    onCompleteWithTransition(kAutoTransitionSeconds);
}

// Counts whole ticks of one second. With a limit of 5, four ticks return early and the fifth moves
// on; a limit of 0 or less moves on at the first tick. Calling it again starts the count afresh.
void GameBaseScene::onCompleteWithTransition(int seconds) {
    m_autoTransitionLimit = seconds;
    m_autoTransitionTicks = 0;
    schedule(
        kAutoTransitionKey, [this](float dt) { timerForAutoTransition(dt); }, kAutoTransitionInterval);
}

void GameBaseScene::timerForAutoTransition(float) {
    ++m_autoTransitionTicks;
    if (m_autoTransitionTicks < m_autoTransitionLimit) {
        return;
    }
    // Ends the ticking first, so that a further tick cannot ask for a second move while the slide
    // is running.
    unscheduleAllSelectors();
    stopAllActions();
    onClickNextButton(nullptr);
}

// --- Game menu -----------------------------------------------------------------------

void GameBaseScene::addGameMenu() {
    removeGameMenu();
    const bool showsArrows = m_gameType != kTypeFlashCard;
    const bool lowersArrows = m_gameType == kTypeTouch && m_gameIndex == kFindEggIndex;

    engine::Node* menu = GavoUtil::loadCCB(kGameMenuFile, this);
    if (menu == nullptr) {
        engine::log(kLogPriority, kTag, "addGameMenu(): %s could not be loaded", kGameMenuFile);
        return;
    }
    menu->addTagStr(kGameMenuTag);
    addChild(menu, kGameMenuZOrder);

    engine::Node* home = GavoUtil::findFirstChildByTag(menu, kMenuHome, false);
    engine::Node* prev = GavoUtil::findFirstChildByTag(menu, kMenuPrevious, false);
    engine::Node* next = GavoUtil::findFirstChildByTag(menu, kMenuNext, false);
    placeMenuButtons(home, prev, next);

    if (prev != nullptr) {
        prev->setVisible(showsArrows && m_gameIndex != 0);
    }
    if (next != nullptr) {
        next->setVisible(showsArrows && m_gameIndex != kGameCount - 1);
    }
    const std::pair<engine::Node*, const char*> buttons[] = {
        {home, kHomeButtonTag}, {prev, kPrevButtonTag}, {next, kNextButtonTag}};
    for (const auto& [button, tag] : buttons) {
        if (button == nullptr) {
            engine::log(kLogPriority, kTag, "addGameMenu(): the menu has no button for \"%s\"", tag);
            continue;
        }
        if (engine::NodeRGBA* coloured = asColoured(button); coloured != nullptr) {
            // The buttons start transparent and fade in over a second; a button without an opacity
            // of its own is simply there from the start.
            coloured->setOpacity(0);
            coloured->runAction(engine::FadeTo::create(kMenuFadeSeconds, 255));
        }
        button->addTagStr(tag);
    }
    // Must follow the loop above, because `changeButtonPosition` finds the arrows by the tags
    // added there, and must follow the placing, which sets the height it subtracts from.
    if (lowersArrows && next != nullptr) {
        changeButtonPosition(next->getContentSize().height);
    }
}

void GameBaseScene::placeMenuButtons(engine::Node* home, engine::Node* prev, engine::Node* next) {
    const float s = m_scaleFactor;
    // Home and Previous keep their top-left corner, Next its top-right one.
    const std::pair<engine::Node*, float> corners[] = {{home, -1.f}, {prev, -1.f}, {next, 1.f}};
    for (const auto& [button, side] : corners) {
        if (button == nullptr) {
            continue;
        }
        const engine::Size size = button->getContentSize();
        const engine::Vec2 at = button->getPosition();
        button->setScale(s);
        // Moves the centre so that the corner stays put after scaling. For a button 100 wide and a
        // scale of 0.5 the shift is 50 - 25 = 25: Home goes 25 to the left and its left edge stays
        // at x - 50, while Next goes 25 to the right. This holds for buttons anchored at their
        // centre.
        button->setPosition(at.x + side * (size.width / 2.f - size.width * s / 2.f),
                            at.y + size.height / 2.f - size.height * s / 2.f);
    }
    // On wider screens Home gets a new place altogether, while the arrows change only in x and
    // keep the height worked out above.
    if (LocalUtil::getScreenScaleRatio() <= kWideScreenRatio) {
        return;
    }
    const engine::Size window = windowSize();
    if (home != nullptr) {
        home->setPosition(kWideHomeX * window.width, kWideHomeY * window.height);
    }
    if (prev != nullptr) {
        prev->setPositionX(kWidePrevX * window.width);
    }
    if (next != nullptr) {
        next->setPositionX(kWideNextX * window.width);
    }
}

void GameBaseScene::removeGameMenu() {
    // Has to come before the removal: the pulsing button is looked up through the menu, and its
    // name is cleared only when it is found.
    stopButtonEffect();
    if (engine::Node* menu = GavoUtil::findFirstChildByTag(this, kGameMenuTag, false); menu != nullptr) {
        menu->removeFromParent();
    }
}

// A positive `dy` moves the arrows down. The move is relative, so a second call on the same menu
// lowers them again.
void GameBaseScene::changeButtonPosition(float dy) {
    for (const char* tag : {kPrevButtonTag, kNextButtonTag}) {
        if (engine::Node* button = findMenuButton(tag); button != nullptr) {
            button->setPositionY(button->getPosition().y - dy);
        }
    }
}

// Searches from the menu downwards and gives null when there is no menu. The cast is needed
// because the search takes a non-const node.
engine::Node* GameBaseScene::findMenuButton(const std::string& name) const {
    auto* self = const_cast<GameBaseScene*>(this);
    engine::Node* menu = GavoUtil::findFirstChildByTag(self, kGameMenuTag, false);
    return menu != nullptr ? GavoUtil::findFirstChildByTag(menu, name, false) : nullptr;
}

// Pulses a menu button until it is stopped. An empty name means the button of the last call, which
// is how the sequence repeats itself.
void GameBaseScene::showButtonEffect(const std::string& name) {
    const std::string buttonName = name.empty() ? m_effectButtonName : name;
    engine::Node* button = findMenuButton(buttonName);
    if (buttonName.empty() || button == nullptr) {
        return;
    }
    // Also ends a fade-in that is still running, which is why the opacity is set to full
    // afterwards; otherwise the button would stay half transparent.
    button->stopAllActions();
    if (engine::NodeRGBA* coloured = asColoured(button); coloured != nullptr) {
        coloured->setOpacity(255);
    }
    button->setScale(m_scaleFactor);
    m_effectButtonName = buttonName;
    std::vector<engine::FiniteTimeAction*> pulses;
    for (int i = 0; i < kPulseCount; ++i) {
        pulses.push_back(engine::ScaleTo::create(kPulseSeconds, m_scaleFactor * kPulseScale));
        pulses.push_back(engine::ScaleTo::create(kPulseSeconds, m_scaleFactor));
    }
    // Four pulses of 0.3 s up and 0.3 s down take 2.4 s, then this call starts the next round. If
    // the menu has gone by then, the lookup fails and the pulsing ends.
    pulses.push_back(engine::CallFunc::create([this]() { showButtonEffect(""); }));
    button->runAction(engine::Sequence::create(pulses));
}

void GameBaseScene::stopButtonEffect() {
    if (m_effectButtonName.empty()) {
        return;
    }
    engine::Node* button = findMenuButton(m_effectButtonName);
    if (button == nullptr) {
        return;
    }
    button->stopAllActions();
    // The pulse may be stopped at any size up to 1.2 times the normal one, so the scale is put
    // back.
    button->setScale(m_scaleFactor);
    m_effectButtonName.clear();
}

// --- Going home ----------------------------------------------------------------------

void GameBaseScene::loadMainSceneImageCache() {
    LocalUtil::showLoading();
    const std::vector<std::string> images = mainSceneImageList(UserDataManager::it()->getSelectedLocale());
    // The full count must be set before the loop. Pictures that are not there report at once, so
    // counting up inside the loop would reach zero after the first of them and leave too early.
    m_pendingImageCount = static_cast<int>(images.size());
    for (const std::string& path : images) {
        loadImageCache(path);
    }
}

void GameBaseScene::loadImageCache(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(files.fullPathForFilename(path))) {
        // A picture that is not there counts as loaded.
        loadImageCacheHandler();
        return;
    }
    engine::TextureCache::getInstance().addImageAsync(
        path, this, [this](engine::Texture2D*) { loadImageCacheHandler(); });
}

// Called once for each picture, either directly or when its load ends, so zero is reached exactly
// once per list, in whatever order the loads finish.
void GameBaseScene::loadImageCacheHandler() {
    --m_pendingImageCount;
    if (m_pendingImageCount == 0) {
        loadImageComplete();
    }
}

void GameBaseScene::loadImageComplete() {
    removeGameMenu();
    GavoSoundManager::stopBackgroundMusic();
    MainMenuScene* home = MainMenuScene::create(m_gameIndex, false);
    if (home == nullptr) {
        engine::log(kLogPriority, kTag,
                    "loadImageComplete(): the home scene could not be built; staying here");
        // Undoes the start of going home: the loading display goes, the flag lets the Home button
        // work again and the menu comes back.
        LocalUtil::hideLoading();
        m_isGoingHome = false;
        addGameMenu();
        return;
    }
    engine::log(kLogPriority, kTag, "the home pictures are in: home at album %d", m_gameIndex);
    LocalUtil::replaceSceneByDefaultTransition(kCrossFadeSeconds, home);
}

// --- Layout and stage hooks ----------------------------------------------------------

engine::LayoutMenuCallback GameBaseScene::onResolveMenuItemSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    // The layouts are loaded with this scene as their owner and name their callbacks as text, so
    // renaming a handler's string here would leave its button without it. Other targets and names
    // go to the base class.
    if (target == this) {
        if (selectorName == "onClickHomeButton") {
            return [this](engine::Ref* sender) { onClickHomeButton(sender); };
        }
        if (selectorName == "onClickPreviousButton") {
            return [this](engine::Ref* sender) { onClickPreviousButton(sender); };
        }
        if (selectorName == "onClickNextButton") {
            return [this](engine::Ref* sender) { onClickNextButton(sender); };
        }
    }
    return GavoScene::onResolveMenuItemSelector(target, selectorName);
}

void GameBaseScene::onEnter() {
    GavoScene::onEnter();
}

void GameBaseScene::onEnterTransitionDidFinish() {
    GavoScene::onEnterTransitionDidFinish();
    // Waiting for the end of the slide keeps the buttons from being tapped while the scene is
    // still moving in.
    addGameMenu();
}

void GameBaseScene::onExitTransitionDidStart() {
    GavoScene::onExitTransitionDidStart();
    // Cancels a pending `onComplete` delay when the scene itself is the holder, so the ending
    // cannot begin during the way out.
    stopAllActions();
}

void GameBaseScene::onExit() {
    GavoScene::onExit();
    // The children go first so that they no longer hold their textures when the cache is cleared
    // of unused ones below. The scene's content is gone after this.
    removeAllChildren();
    // Both nodes were children just removed, so the pointers are cleared; the null checks in the
    // completion code then hold.
    m_completeNode = nullptr;
    m_completeDim = nullptr;
    m_effectButtonName.clear();
    engine::TextureCache::getInstance().removeUnusedTextures();
}
