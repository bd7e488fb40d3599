/*
 * Builds a brushing scene from a layout, then lets timelines and touches carry it forward. The
 * layout is scaled to the window's height, its dirt is copied into a texture, and the nodes to be
 * brushed are tagged and gathered into lists. The end of the "game" timeline opens the brushing.
 * From then on each move of the held brush, in the root node's coordinates, is tested against
 * food, sparkles and cells, and rubs out dirt. Two counters, m_zonesLeft and m_cellsLeft, decide
 * the end, while the erased texture is only what the player sees. The "finish" timeline then leads
 * to onComplete().
 */
#include "games/GameToothBrush.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "host/KdGameUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

// Index: creation and building, stage hooks and timelines, touch, brushing,
// the finish, helpers.

namespace {

constexpr const char* kTag = "GameToothBrush";
constexpr int kLogPriority = 3;

constexpr const char* kLayoutPattern = "game_touch/%02d/%02d.ccbi";
constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kBackgroundLayerTag = "layerBG";
constexpr const char* kDirtyTag = "spDirty";
constexpr const char* kDirtyLayerTag = "layerDirty";
constexpr const char* kZonePattern = "spTouch%i";
constexpr const char* kHeadTag = "spHead";
constexpr const char* kEyesTag = "spHead2";
constexpr const char* kToothTag = "spTooth";
constexpr const char* kArrowTag = "spArrow";
constexpr const char* kDinoTag = "ccbDino";
constexpr const char* kIntroTimeline = "intro";
constexpr const char* kGameTimeline = "game";
constexpr const char* kFinishTimeline = "finish";

constexpr const char* kCellPicture = "mainmenu/list/rect_white.png";
constexpr const char* kEraserPicture = "game_touch/common/brush.png";
constexpr const char* kMusic = "sound/toothbrush/bgmbrush.mp3";
constexpr const char* kOpenSound = "sound/toothbrush/donggg.mp3";
constexpr const char* kBrushSound = "sound/toothbrush/toothbrush.mp3";
constexpr const char* kFoodSound = "sound/toothbrush/boing3.mp3";
constexpr const char* kCleanSound = "sound/toothbrush/clean.mp3";

// The two dinosaurs; any index but the first takes the second's values.
struct Dino {
    const char* wideBackground;
    const char* greeting;
    // A printf pattern with exactly one %s, which playSoundDelay() fills with the selected locale.
    const char* thanks;
};
constexpr int kFirstIndex = 2;
constexpr int kSecondIndex = 9;
constexpr Dino kBrachio = {"game_touch/03/br_bg_x.png", "sound/toothbrush/ahhhbrachio.mp3",
                           "sound/toothbrush/thankyoubrachio_%s.mp3"};
constexpr Dino kTyranno = {"game_touch/10/tr_bg_x.png", "sound/toothbrush/ahhtyranno.mp3",
                           "sound/toothbrush/thankyoutyranno_%s.mp3"};
constexpr const char* kIntroQin = "sound/dinointro/add_short_3.mp3";
constexpr const char* kIntroBawang = "sound/dinointro/add_short_4.mp3";
constexpr int kZonesFirst = 4;
constexpr int kZonesSecond = 3;

constexpr float kWideScreenRatio = 1.78f;
constexpr int kGridColumns = 4;
constexpr int kGridRows = 3;
constexpr float kFullChannel = 255.f;

// The erasing stamp: (zero, one minus source alpha) takes 30 of 255 of what is left.
constexpr unsigned int kGLZero = 0;
constexpr unsigned int kGLOneMinusSrcAlpha = 0x0303;
// Where the stamp picture is opaque, one stamp leaves 225/255 of the dirt, about 88%. Ten stamps
// on one spot leave some 29% and twenty about 8%, so dirt fades under repeated strokes instead of
// vanishing at once.
constexpr std::uint8_t kEraserOpacity = 30;
constexpr float kEraserScale = 4.f;
constexpr float kStampDistance = 15.f;
constexpr int kStampsPerSound = 20;

constexpr float kIntroVoiceDelay = 0.6f;
constexpr float kGrabSeconds = 0.2f;
constexpr float kEaseRate = 0.2f;
constexpr std::int64_t kCellCleanSeconds = 3; // clean when now − first pass > 3
constexpr float kSparkleReach = 15.f;

// A bit of food flying off.
constexpr float kFlySeconds = 1.f;
constexpr float kQuarterTurnSeconds = 0.25f;
constexpr float kQuarterTurn = -90.f;
// Four quarter turns of 0.25 s add up to one full turn in 1 s, the same as kFlySeconds, so the
// spin and the flight end together. Change one and the others need adjusting.
constexpr unsigned kQuarterTurns = 4;
constexpr float kLeftwardsChance = 0.5f;
constexpr float kUpwardsReach = -0.6f;
constexpr float kUpwardsHeight = 2.f;

constexpr float kTutorialRise = 90.f;
constexpr float kTutorialBob = 30.f;
constexpr float kTutorialBobSeconds = 0.3f;

constexpr float kBlinkMin = 2.f;
constexpr float kBlinkMax = 4.f;
constexpr float kBlinkSeconds = 0.1f;

constexpr float kFadeSeconds = 0.2f;
constexpr float kThanksDelay = 1.f;
constexpr float kCompleteDelay = 1.f;

// The time of day in whole seconds, as the host's clock tells it.
std::int64_t nowSeconds() {
    return static_cast<std::int64_t>(KdGameUtils::sharedInstance()->timeFrom1970());
}

// The time is kept as decimal text in an engine::String on the cell itself, and touchedTimeOf()
// parses it back. A stored 0 means that the brush has not passed yet.
void setTouchedTime(engine::Node* cell, std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(seconds));
    cell->setUserObject(GameToothBrush::kTouchedTimeKey, engine::String::create(text));
}

// A cell without the key answers 0, the same as the first cell.
int cellIndexOf(const engine::Node* cell) {
    const auto* text =
        dynamic_cast<const engine::String*>(cell->getUserObject(GameToothBrush::kCellIndexKey));
    return text != nullptr ? std::atoi(text->getCString()) : 0;
}

// The layout root carries its animation manager as its user object without a key. A null node, or
// a user object of another type, gives null, so callers need only one check.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
    return engine::EaseIn::create(action, kEaseRate);
}

void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameToothBrush* GameToothBrush::create(int index) {
    // A failed allocation gives null here instead of an exception. Until autorelease() the scene
    // belongs to this function alone, which is why a failed init deletes it directly.
    auto* scene = new (std::nothrow) GameToothBrush();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The order of the steps matters: the scale comes before the eraser, which divides by it, the dirt
// before the grid, which is cut from its size, and the tags before the searches that fill the
// lists.
bool GameToothBrush::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    GavoSoundManager::unloadAllEffects();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    char file[64];
    // Folder and file are numbered one above the index: index 2 loads game_touch/03/03.ccbi and
    // index 9 loads game_touch/10/10.ccbi.
    std::snprintf(file, sizeof file, kLayoutPattern, m_gameIndex + 1, m_gameIndex + 1);
    m_rootNode = loadCCBFile(file);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to brush.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no teeth", file);
        // Returning true keeps the scene alive without a layout. part() then answers null for
        // every tag, and the later hooks turn back on the null root.
        setOnCompleteNode();
        return true;
    }
    m_rootNode->setPositionX(window.width * 0.5f);
    engine::Node* background = part(kBackgroundTag);
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        // Only the height is fitted. With a window of 1920 x 1080 and a background 720 high the
        // scale is 1.5 and the design size becomes 1280 x 720, the part of the layout that the
        // window shows. Without a usable height the scale keeps its 1.
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\" with a height; the layout is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);

    GavoClipLayer* clip = GavoClipLayer::create();
    m_rootNode->setScale(m_layoutScale);
    if (clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }

    // The count follows the index, not the nodes found. The layout must therefore hold spTouch0 up
    // to the count less one, because isClean() waits for zero and only tagged zones lower the
    // number.
    m_zonesLeft = m_gameIndex == kSecondIndex ? kZonesSecond : kZonesFirst;
    m_cellsLeft = kCellCount;
    for (int i = 0; i < m_zonesLeft; ++i) {
        if (engine::Node* zone = touchZone(i); zone != nullptr) {
            zone->addTagStr(kZoneTag);
        }
    }
    // Leaves m_dirty and m_dirtSize behind for buildGrid(), which places its cells by them.
    buildDirt();
    buildGrid();
    m_brush = part(kBrushTag);
    if (m_brush != nullptr) {
        // Removal drops the parent's reference, so this one keeps the brush alive until the root
        // takes it. Directly below the root its position is in the same coordinates as the
        // converted touch points, and as a late child it is drawn over the cells added before it.
        const engine::RefPtr<engine::Node> keep(m_brush);
        m_brush->removeFromParentAndCleanup(false);
        m_rootNode->addChild(m_brush);
        m_brushHome = m_brush->getPosition();
    } else {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; nothing brushes", kBrushTag);
    }
    // The lists hold plain pointers into the tree. They stay valid because brushed nodes are
    // hidden, retagged or moved to another parent but not deleted, and onExit() empties them.
    m_gridCells.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kCellTag, m_gridCells);
    m_touchZones.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kZoneTag, m_touchZones);
    m_sparkles.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kSparkleTag, m_sparkles);
    buildEraser();
    m_tutorialDone = UserDataManager::it()->getTutorialPlayed(kTutorialNumber);

    // Head, teeth, food and dirt stay hidden while the dinosaur's own timelines play.
    // startBrushing() swaps the two sets and finishBrushing() swaps them back.
    showNode(part(kHeadTag), false);
    showNode(part(kToothTag), false);
    // The loop stops at the first number missing, so the food tags must run from 0 without a gap.
    for (int i = 0; touchZone(i) != nullptr; ++i) {
        touchZone(i)->setVisible(false);
    }
    showNode(m_dirtTexture, false);
    if (LocalUtil::getScreenScaleRatio() > kWideScreenRatio) {
        fitWideBackground();
    }

    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    playDinoTimeline(kIntroTimeline);
    return true;
}

void GameToothBrush::buildDirt() {
    auto* dirty = dynamic_cast<engine::Sprite*>(part(kDirtyTag));
    engine::Node* layer = part(kDirtyLayerTag);
    if (dirty == nullptr || layer == nullptr) {
        engine::log(kLogPriority, kTag, "buildDirt(): no \"%s\" or \"%s\"; no dirt", kDirtyTag,
                    kDirtyLayerTag);
        return;
    }
    // Set before the texture is made, so that the grid still finds its place and size if the
    // texture fails.
    m_dirty = dirty;
    m_dirtSize = dirty->getContentSize();
    const engine::Vec2 place = dirty->getPosition();
    engine::RenderTexture* texture = engine::RenderTexture::create(static_cast<int>(m_dirtSize.width),
                                                                   static_cast<int>(m_dirtSize.height));
    if (texture == nullptr) {
        engine::log(kLogPriority, kTag, "buildDirt(): no render texture of %.0f x %.0f", m_dirtSize.width,
                    m_dirtSize.height);
        return;
    }
    texture->clear(0.f, 0.f, 0.f, 0.f);
    // The sprite is moved to the origin so that it is drawn from the texture's lower left corner,
    // then put back. Its hidden original stays in use: its box tells whether the brush is over the
    // dirt, and its node space is the texture's drawing space.
    dirty->setPosition(0.f, 0.f);
    texture->begin();
    dirty->visit();
    texture->end();
    // The sprite is placed by its lower left corner, the texture by its centre. A sprite at (100,
    // 50) of 400 x 200 puts the texture at (300, 150), exactly over it.
    texture->setPosition(place.x + m_dirtSize.width * 0.5f, place.y + m_dirtSize.height * 0.5f);
    layer->addChild(texture);
    dirty->setPosition(place);
    // Left visible, the sprite would show the full dirt behind every erased spot.
    dirty->setVisible(false);
    m_dirtTexture = texture;
}

// Cuts the dirt's area into four columns and three rows, numbered row by row upwards from the
// lower left. For dirt of 400 x 300 each cell is 100 x 100, and cell 6 lies in column 2, row 1, at
// an offset of (200, 100).
void GameToothBrush::buildGrid() {
    const engine::Vec2 place = m_dirty != nullptr ? m_dirty->getPosition() : engine::Vec2();
    const float width = m_dirtSize.width / static_cast<float>(kGridColumns);
    const float height = m_dirtSize.height / static_cast<float>(kGridRows);
    for (int i = 0; i < kCellCount; ++i) {
        engine::Sprite* cell = engine::Sprite::create(kCellPicture);
        if (cell == nullptr) {
            engine::log(kLogPriority, kTag, "buildGrid(): %s is missing; cell %d stays away", kCellPicture,
                        i);
            continue;
        }
        const engine::Size picture = cell->getContentSize();
        // Guards the divisions; a picture without a size keeps its scale.
        if (picture.width > 0.f && picture.height > 0.f) {
            cell->setScaleX(width / picture.width);
            cell->setScaleY(height / picture.height);
        }
        cell->setColor(engine::Color3B{static_cast<std::uint8_t>(kFullChannel * GavoUtil::random(1.f)),
                                       static_cast<std::uint8_t>(kFullChannel * GavoUtil::random(1.f)),
                                       static_cast<std::uint8_t>(kFullChannel * GavoUtil::random(1.f))});
        cell->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Fully transparent but still visible to the engine: the cells serve through their boxes
        // alone. Their random colours would tell them apart if the opacity were raised.
        cell->setOpacity(0);
        cell->setPosition(place.x + static_cast<float>(i % kGridColumns) * width,
                          place.y + static_cast<float>(i / kGridColumns) * height);
        m_rootNode->addChild(cell);
        setTouchedTime(cell, 0);
        cell->addTagStr(kCellTag);
        cell->setUserObject(kCellIndexKey, engine::String::create(std::to_string(i)));
    }
}

void GameToothBrush::buildEraser() {
    m_eraser = engine::Sprite::create(kEraserPicture);
    // Without the stamp eraseDirt() does nothing, yet the game can still be finished, since cells
    // are judged by time and not by what is left in the texture.
    if (m_eraser == nullptr) {
        engine::log(kLogPriority, kTag, "%s is missing; the dirt stays", kEraserPicture);
        return;
    }
    // The stamp adds no colour of its own; it multiplies the colour and alpha already in the
    // texture by one minus its own alpha.
    m_eraser->setBlendFunc(engine::BlendFunc{kGLZero, kGLOneMinusSrcAlpha});
    m_eraser->setOpacity(kEraserOpacity);
    // The texture is drawn under the layout's scale, so dividing by that scale cancels it: the
    // stamp covers four times its picture's size on screen on any window.
    m_eraser->setScale(kEraserScale / m_layoutScale);
}

// Everything the swap needs is fetched and checked before the first background is removed, so a
// failure leaves the old picture in place.
void GameToothBrush::fitWideBackground() {
    const Dino& dino = isSecondDino() ? kTyranno : kBrachio;
    engine::Sprite* wide = engine::Sprite::create(dino.wideBackground);
    if (wide == nullptr || wide->getContentSize().width <= 0.f || wide->getContentSize().height <= 0.f) {
        engine::log(kLogPriority, kTag, "%s is missing; the first background stays", dino.wideBackground);
        return;
    }
    engine::Node* layer = part(kBackgroundLayerTag);
    if (layer == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; the first background stays",
                    kBackgroundLayerTag);
        return;
    }
    if (engine::Node* first = part(kBackgroundTag); first != nullptr) {
        first->removeFromParent();
    }
    const engine::Size size = wide->getContentSize();
    // Fits the width first, then switches to the height if the picture would fall short. For a
    // design size of 1300 x 720 and a picture of 1600 x 720 the width gives 0.8125 and a height of
    // only 585, so the scale becomes 1 and the sides overhang.
    wide->setScale(m_designSize.width / size.width);
    if (m_designSize.height > size.height * wide->getScaleY()) {
        wide->setScale(m_designSize.height / size.height);
    }
    wide->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    layer->addChild(wide);
    // The new picture takes over the tag, so a search for the background finds it from now on.
    wide->addTagStr(kBackgroundTag);
}

// --- Stage hooks and timelines ----------------------------------------------------------

void GameToothBrush::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameToothBrush::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    if (m_rootNode == nullptr) {
        return;
    }
    // Started only after the transition, so that its end, which opens the brushing, cannot come
    // while the scene is still sliding in.
    playDinoTimeline(kGameTimeline);
    GavoSoundManager::playEffect(kOpenSound);
    GavoSoundManager::playEffect(isSecondDino() ? kTyranno.greeting : kBrachio.greeting);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kIntroVoiceDelay),
         engine::CallFunc::create(this, isSecondDino() ? &GameToothBrush::playW5IntroBawang
                                                       : &GameToothBrush::playW5IntroQin)}));
}

void GameToothBrush::onExit() {
    // This has to precede the base's onExit(), as part() searches the tree that the base empties.
    // The delegate is cleared only if it is still this scene, so another's is left alone.
    if (engine::AnimationManager* timelines = timelinesOf(part(kDinoTag));
        timelines != nullptr && timelines->getDelegate() == this) {
        timelines->setDelegate(nullptr);
    }
    // Stops the delayed voices that would otherwise call back into a scene that has left the
    // stage.
    unscheduleAllSelectors();
    stopAllActions();
    GameBaseScene::onExit();
    // The base removed every child: the teeth, the dirt and the brush are gone.
    m_rootNode = nullptr;
    m_brush = nullptr;
    m_dirty = nullptr;
    m_dirtTexture = nullptr;
    m_gridCells.clear();
    m_touchZones.clear();
    m_sparkles.clear();
    m_eraser = nullptr;
    m_holding = false;
}

void GameToothBrush::playW5IntroQin() {
    GavoSoundManager::playEffect(kIntroQin);
}

void GameToothBrush::playW5IntroBawang() {
    GavoSoundManager::playEffect(kIntroBawang);
}

// Names are compared without regard to case. The end of "intro", or of any other timeline, changes
// nothing.
void GameToothBrush::onAnimationCompleted(const std::string& timelineName) {
    if (strutil::equalsIgnoreCase(timelineName, kGameTimeline)) {
        startBrushing();
    } else if (strutil::equalsIgnoreCase(timelineName, kFinishTimeline)) {
        onComplete(kCompleteDelay);
    }
}

void GameToothBrush::startBrushing() {
    if (m_rootNode == nullptr) {
        return;
    }
    showNode(part(kHeadTag), true);
    showNode(part(kToothTag), true);
    for (int i = 0; touchZone(i) != nullptr; ++i) {
        touchZone(i)->setVisible(true);
    }
    showNode(m_dirtTexture, true);
    showNode(part(kDinoTag), false);
    if (m_brush != nullptr) {
        registerTouchDownEvent(m_brush, "");
    }
    if (!m_tutorialDone) {
        showTutorial();
    }
    // Only index 9 blinks. The first wait is random, between 2 and 4 seconds, and blinkEyeDelay()
    // sets up each later one.
    if (m_gameIndex == kSecondIndex) {
        if (engine::Node* head = part(kHeadTag); head != nullptr) {
            head->stopAllActions();
            head->runAction(
                engine::Sequence::create({engine::DelayTime::create(GavoUtil::random(kBlinkMin, kBlinkMax)),
                                          engine::CallFunc::create(this, &GameToothBrush::blinkEyeDelay)}));
        }
    }
    engine::log(kLogPriority, kTag, "the mouth is open: %d bits of food, %d cells", m_zonesLeft, m_cellsLeft);
}

void GameToothBrush::showTutorial() {
    engine::Node* arrow = part(kArrowTag);
    if (arrow == nullptr || m_brush == nullptr) {
        return;
    }
    arrow->setPosition(m_brush->getPositionX(), m_brush->getPositionY() + kTutorialRise);
    arrow->setVisible(true);
    // The two moves cancel out, so the arrow swings between 90 and 60 above the brush every 0.6 s
    // without drifting.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kTutorialBobSeconds, engine::Vec2(0.f, -kTutorialBob)),
         engine::MoveBy::create(kTutorialBobSeconds, engine::Vec2(0.f, kTutorialBob))})));
}

// Called at the first touch of the brush while the tutorial is open. The arrow is removed for
// good, and the stored flag keeps showTutorial() from being called in later scenes.
void GameToothBrush::hideTutorial() {
    engine::Node* arrow = part(kArrowTag);
    if (arrow == nullptr) {
        return;
    }
    arrow->stopAllActions();
    arrow->removeFromParent();
    m_tutorialDone = true;
    UserDataManager::it()->setTutorialPlayed(kTutorialNumber);
}

// Toggles instead of setting, so calls must come in pairs to leave the eyes as they were.
void GameToothBrush::blinkEye(engine::Node* node) {
    if (node != nullptr) {
        node->setVisible(!node->isVisible());
    }
}

void GameToothBrush::blinkEyeDelay() {
    engine::Node* head = part(kHeadTag);
    if (head == nullptr) {
        return;
    }
    // Drops whatever still runs on the head, so that there is never more than one blink timer.
    head->stopAllActions();
    if (engine::Node* eyes = GavoUtil::findFirstChildByTag(head, kEyesTag, true); eyes != nullptr) {
        eyes->runAction(
            engine::Sequence::create({engine::CallFuncN::create(this, &GameToothBrush::blinkEye),
                                      engine::DelayTime::create(kBlinkSeconds),
                                      engine::CallFuncN::create(this, &GameToothBrush::blinkEye)}));
    }
    // The method re-arms itself rather than using a repeating action, because each wait needs a
    // fresh random length. At two seconds or more it far outlasts the 0.1 s blink, so blinks do
    // not overlap.
    head->runAction(
        engine::Sequence::create({engine::DelayTime::create(GavoUtil::random(kBlinkMin, kBlinkMax)),
                                  engine::CallFunc::create(this, &GameToothBrush::blinkEyeDelay)}));
}

// --- Touch -------------------------------------------------------------------------------

void GameToothBrush::onTouchEvent(engine::Node* node, engine::Touch* touch, int type) {
    // finishBrushing() takes the tag off the brush, and this check then shuts out all further
    // touches.
    if (node == nullptr || touch == nullptr || !node->hasTagStr(kBrushTag)) {
        return;
    }
    if (!m_tutorialDone) {
        hideTutorial();
    }
    switch (type) {
    case kTouchBegan:
        onTouchBeginEvent(touch);
        break;
    case kTouchMoved:
        onTouchMoveEvent(touch);
        break;
    case kTouchEnded:
    case kTouchCancelled:
        onTouchEndEvent(touch);
        break;
    default:
        break;
    }
}

void GameToothBrush::onTouchBeginEvent(engine::Touch* touch) {
    // A second touch while the brush is held is ignored.
    if (m_holding || m_brush == nullptr || m_rootNode == nullptr) {
        return;
    }
    const engine::Vec2 p = m_rootNode->convertToNodeSpace(touch->getLocation());
    m_brush->runAction(eased(engine::Spawn::create(
        {engine::MoveTo::create(kGrabSeconds, p), engine::RotateTo::create(kGrabSeconds, 0.f)})));
    m_holding = true;
    // Forgets the last stroke's end, so the new stroke can stamp at once unless it starts within
    // 15 units of the origin.
    m_lastErasePoint = engine::Vec2(0.f, 0.f);
}

void GameToothBrush::onTouchMoveEvent(engine::Touch* touch) {
    if (!m_holding || m_brush == nullptr || m_rootNode == nullptr) {
        return;
    }
    const engine::Vec2 p = m_rootNode->convertToNodeSpace(touch->getLocation());
    m_brush->setPosition(p);
    brushZones(p);
    brushSparkles(p);
    brushCells(p);
    eraseDirt(p, touch);
    // The game ends on the very move that meets the goal, without waiting for the finger to lift.
    // Ending the touch clears m_holding, so the real release that follows turns back at the first
    // check and the finish runs once.
    if (isClean()) {
        onTouchEndEvent(touch);
    }
}

void GameToothBrush::onTouchEndEvent(engine::Touch*) {
    if (!m_holding || m_brush == nullptr) {
        return;
    }
    // The brush stays where it was let go.
    m_brush->stopAllActions();
    m_holding = false;
    m_brush->runAction(eased(engine::RotateTo::create(kGrabSeconds, 0.f)));
    if (isClean()) {
        finishBrushing();
    }
}

// --- Brushing ------------------------------------------------------------------------------

void GameToothBrush::brushZones(engine::Vec2 p) {
    for (engine::Node* zone : m_touchZones) {
        if (!zone->hasTagStr(kZoneTag) || !zone->boundingBox().containsPoint(p)) {
            continue;
        }
        --m_zonesLeft;
        // Holds the node between its two parents. Under the root it is drawn over what was added
        // earlier, and its flight runs in the root's coordinates.
        const engine::RefPtr<engine::Node> keep(zone);
        zone->removeFromParentAndCleanup(false);
        m_rootNode->addChild(zone);
        zone->removeTagStr(kZoneTag);
        removeDirty(zone);
        engine::log(kLogPriority, kTag, "a bit of food brushed off, %d left", m_zonesLeft);
        return;
    }
}

// Hits are tested in a square reaching 15 units each way from the sparkle's position, not against
// its box. At most one sparkle starts per move, and the done tag keeps it from starting twice.
void GameToothBrush::brushSparkles(engine::Vec2 p) {
    for (engine::Node* sparkle : m_sparkles) {
        const engine::Vec2 at = sparkle->getPosition();
        if (sparkle->hasTagStr(kSparkleDoneTag) || std::fabs(at.x - p.x) > kSparkleReach ||
            std::fabs(at.y - p.y) > kSparkleReach) {
            continue;
        }
        sparkle->addTagStr(kSparkleDoneTag);
        sparkle->setVisible(true);
        if (engine::AnimationManager* timelines = timelinesOf(sparkle);
            timelines != nullptr && timelines->hasSequence("Default Timeline")) {
            timelines->runTimelineByName("Default Timeline", 0.f);
        }
        return;
    }
}

void GameToothBrush::brushCells(engine::Vec2 p) {
    // -1 means that the clock has not been read. It is read at most once per move, and only when a
    // dirty cell lies under the brush.
    std::int64_t now = -1;
    for (engine::Node* cell : m_gridCells) {
        if (!cell->hasTagStr(kCellTag) || !cell->boundingBox().containsPoint(p)) {
            continue;
        }
        // The brush turns over between the upper and the lower teeth.
        m_brush->setScaleY(cellIndexOf(cell) > m_cellsLeft / 2 ? 1.f : -1.f);
        if (now < 0) {
            now = nowSeconds();
        }
        const std::int64_t touched = touchedTimeOf(cell);
        if (touched == 0) {
            setTouchedTime(cell, now);
            continue;
        }
        // What counts is the time since the first pass, not the time spent brushing: the brush may
        // leave and come back. A cell first passed at second 100 is still dirty on a move at 103
        // and clean on one at 104. At most one cell is cleaned per move.
        if (now - touched > kCellCleanSeconds) {
            --m_cellsLeft;
            cell->setVisible(false);
            // Without the tag the cell is skipped from now on, so it lowers the counter only once.
            cell->removeTagStr(kCellTag);
            setTouchedTime(cell, now);
            engine::log(kLogPriority, kTag, "cell %d clean, %d dirty", cellIndexOf(cell), m_cellsLeft);
            return;
        }
    }
}

void GameToothBrush::eraseDirt(engine::Vec2 p, engine::Touch* touch) {
    // Spacing the stamps keeps a slow or trembling finger from wearing through the dirt at one
    // spot. From (100, 100) a move to (109, 112) is exactly 15 away and is skipped; (110, 112),
    // about 15.6 away, is stamped.
    if (m_dirty == nullptr || m_dirtTexture == nullptr || m_eraser == nullptr ||
        !m_dirty->boundingBox().containsPoint(p) || calPoint(m_lastErasePoint, p) <= kStampDistance) {
        return;
    }
    // The texture was drawn with the sprite's corner at its origin, so a point in the sprite's
    // node space is the matching point in the texture.
    m_eraser->setPosition(m_dirty->convertToNodeSpace(touch->getLocation()));
    m_dirtTexture->begin();
    m_eraser->visit();
    m_dirtTexture->end();
    m_lastErasePoint = p;
    ++m_strokeCount;
    // The count runs on from stroke to stroke, so short strokes add up to the next sound too.
    if (m_strokeCount % kStampsPerSound == 0) {
        GavoSoundManager::playEffect(kBrushSound);
    }
}

void GameToothBrush::removeDirty(engine::Node* zone) {
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    const float r = GavoUtil::random(1.f);
    engine::Vec2 target;
    // Draws below 0.5 send the bit one window width to the left at a random height. The others go
    // up to twice the window's height: for a window 1000 wide, x lies between -600 and 0.
    if (r < kLeftwardsChance) {
        target = engine::Vec2(-window.width, GavoUtil::random(window.height));
    } else {
        target =
            engine::Vec2(GavoUtil::random(kUpwardsReach * window.width, 0.f), kUpwardsHeight * window.height);
    }
    zone->runAction(engine::Spawn::create(
        {engine::Repeat::create(engine::RotateBy::create(kQuarterTurnSeconds, kQuarterTurn), kQuarterTurns),
         engine::MoveTo::create(kFlySeconds, target)}));
    GavoSoundManager::playEffect(kFoodSound);
}

// --- The finish -------------------------------------------------------------------------------

bool GameToothBrush::isClean() const {
    // Every bit of food must be gone, but nine of the twelve cells are enough, so a corner that is
    // hard to reach does not hold the player up.
    return m_zonesLeft == 0 && m_cellsLeft <= kCleanCellsLeft;
}

// Expects a brush; its caller onTouchEndEvent() has checked for one. The dinosaur is shown before
// its closing timeline starts, and the end of that timeline brings up the completion.
void GameToothBrush::finishBrushing() {
    showNode(m_dirtTexture, false);
    showNode(part(kHeadTag), false);
    showNode(part(kToothTag), false);
    showNode(part(kDinoTag), true);
    playDinoTimeline(kFinishTimeline);
    m_brush->removeTagStr(kBrushTag);
    // Cancels the turn that onTouchEndEvent() has just started, leaving only the fade. The thanks
    // follow after 0.2 s of fading and 1 s of waiting.
    m_brush->stopAllActions();
    m_brush->runAction(engine::Sequence::create(
        {eased(engine::FadeOut::create(kFadeSeconds)), engine::DelayTime::create(kThanksDelay),
         engine::CallFunc::create(this, &GameToothBrush::playSoundDelay)}));
    GavoSoundManager::playEffect(kCleanSound);
    engine::log(kLogPriority, kTag, "the teeth are clean: %d cells still dirty", m_cellsLeft);
}

void GameToothBrush::playSoundDelay() {
    char path[96];
    // With the locale "en" the first dinosaur's path ends in thankyoubrachio_en.mp3. A path longer
    // than the buffer would be cut off.
    std::snprintf(path, sizeof path, isSecondDino() ? kTyranno.thanks : kBrachio.thanks,
                  UserDataManager::it()->getSelectedLocale().c_str());
    engine::log(kLogPriority, kTag, "thanks: %s", path);
    GavoSoundManager::playEffect(path);
}

// --- Helpers ------------------------------------------------------------------------------

float GameToothBrush::calPoint(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A null cell, or one without the key, answers 0, the same as a cell not yet passed over.
std::int64_t GameToothBrush::touchedTimeOf(const engine::Node* cell) {
    const auto* text =
        cell != nullptr ? dynamic_cast<const engine::String*>(cell->getUserObject(kTouchedTimeKey)) : nullptr;
    return text != nullptr ? std::atoll(text->getCString()) : 0;
}

// Chooses sounds and backgrounds only. The number of food bits and the blinking compare with
// kSecondIndex instead, so a further index has to be thought through in both places.
bool GameToothBrush::isSecondDino() const {
    return m_gameIndex != kFirstIndex;
}

// Searches the whole tree at each call and gives the first match. The null answer without a root
// lets callers work unchanged after a failed load.
engine::Node* GameToothBrush::part(const std::string& tag) const {
    return m_rootNode != nullptr ? GavoUtil::findFirstChildByTag(m_rootNode, tag, true) : nullptr;
}

engine::Node* GameToothBrush::touchZone(int number) const {
    char tag[32];
    std::snprintf(tag, sizeof tag, kZonePattern, number);
    return part(tag);
}

void GameToothBrush::playDinoTimeline(const char* name) {
    engine::AnimationManager* timelines = timelinesOf(part(kDinoTag));
    if (timelines == nullptr || !timelines->hasSequence(name)) {
        engine::log(kLogPriority, kTag, "no timeline \"%s\" on the dinosaur", name);
        return;
    }
    // The delegate is set before the run so that the end of the timeline reaches
    // onAnimationCompleted(). The layout has to provide "game" and "finish", since the game's
    // progress hangs on those two ends.
    timelines->setDelegate(this);
    timelines->runTimelineByName(name, 0.f);
}
