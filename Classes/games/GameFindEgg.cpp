/*
 * Runs a touch game in which tapped objects hop one after another into a row and the game ends
 * once the last has landed. Building the scene loads and fits the layout, gathers the tagged
 * objects into m_objects and sets them wobbling. When the scene transition ends, the dinosaur
 * walks in, and its last step calls startGame(), which makes the objects tappable. A tap leads
 * through collect() and the hop to eggMoveComplete(), where the last landing starts the finish.
 * Taps and landings are counted apart, because several hops can be in the air together.
 */
#include "games/GameFindEgg.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Node.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"

#include <cstdio>
#include <new>

// Index: creation and building, stage hooks and the walk-in, the tutorial,
// touch and the hop, the landing and the finish, helpers.

namespace {

constexpr const char* kTag = "GameFindEgg";
constexpr int kLogPriority = 3;

// Both places take the game index plus one, so an m_gameIndex of 1 loads game_touch/02/02.ccbi.
constexpr const char* kLayoutPattern = "game_touch/%02d/%02d.ccbi";
constexpr const char* kBackgroundTag = "spBG";
constexpr const char* kRowLayerTag = "layer1";
constexpr const char* kDinoTag = "ccbDino";
constexpr const char* kEggTag = "ccbEgg";
constexpr const char* kLastEffectTag = "ccbEffect";
constexpr const char* kNormalEffectTag = "ccbNormalEffect";
constexpr const char* kArrowTag = "spArrow";
constexpr const char* kWoodTag = "spWood";
constexpr const char* kWoodLayerTag = "layerWood";
constexpr const char* kFloorTag = "spFloor";
constexpr const char* kFloorLayerTag = "layerFloor";
constexpr const char* kNewFloorTag = "spNewFloor";
constexpr const char* kLeafTag = "spLeaf";
constexpr const char* kLeafLayerTag = "layerLeaf";

constexpr const char* kIntroTimeline = "intro";
constexpr const char* kMoveTimeline = "mov";
constexpr const char* kLastTimeline = "last";
constexpr const char* kEffectTimeline = "effect";

constexpr const char* kMusic = "sound/egg/bgmbaby.mp3";
constexpr const char* kAskPattern = "sound/egg/maiaegg_%s.mp3";
constexpr const char* kThanksPattern = "sound/egg/thankyoumaia_%s.mp3";
constexpr const char* kHopSound = "sound/egg/shooo.mp3";
constexpr const char* kLandSound = "sound/toothbrush/boing3.mp3";
constexpr const char* kLaughSound = "sound/egg/babylaugh1.mp3";

// A screen ratio above this gets the wide scenery; at exactly this value or below, the ordinary
// pieces stay.
constexpr float kWideScreenRatio = 1.78f;

// The wobble.
constexpr float kWobbleMin = 0.2f;
constexpr float kWobbleMax = 0.3f;
// Factors on an object's own scale. Wider goes with lower, and 1.07 times 0.93 is about 0.995, so
// the object seems to squash without growing.
constexpr float kWobbleWider = 1.07f;
constexpr float kWobbleLower = 0.93f;

// The mother's walk-in.
constexpr float kWalkFirstX = 724.f;
constexpr float kWalkSecondX = 554.f;
constexpr float kWalkSeconds = 0.8f;
constexpr float kWalkPause = 0.5f;

// The tutorial arrow.
constexpr float kArrowRight = 20.f;
constexpr float kArrowAbove = 90.f;
constexpr float kArrowBob = 30.f;
constexpr float kArrowBobSeconds = 0.3f;

// The hop into the row.
constexpr float kRowStep = 40.f;
constexpr float kRowStart = -90.f;
constexpr float kRowY = -170.f;
constexpr float kArcTop = 200.f;
constexpr float kArcFromHeight = 0.5f;
constexpr float kHopSeconds = 1.f;
constexpr float kHopEaseRate = 0.5f;

// The finish.
constexpr float kFinishWait = 2.f;
constexpr float kCompleteDelay = 1.f;

// The animation manager hangs on a layout's root as its user object. The result is null for a null
// node and for a user object of another type, so callers must test it.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

// The pattern must hold exactly one %s. A result over 95 characters would be cut off, so longer
// sound paths need a larger buffer.
std::string withLocale(const char* pattern) {
    char path[96];
    std::snprintf(path, sizeof path, pattern, UserDataManager::it()->getSelectedLocale().c_str());
    return path;
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameFindEgg* GameFindEgg::create(int index) {
    auto* scene = new (std::nothrow) GameFindEgg();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        // The scene has not been given to the autorelease pool at this point, so it is deleted
        // directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The mother's words, the hops and landings and the end's laugh and thanks,
// decoded by the sound engine's worker before they are first played.
void GameFindEgg::preloadSounds() {
    for (const char* path : {kHopSound, kLandSound, kLaughSound}) {
        GavoSoundManager::preloadEffectAsync(path);
    }
    GavoSoundManager::preloadEffectAsync(withLocale(kAskPattern));
    GavoSoundManager::preloadEffectAsync(withLocale(kThanksPattern));
}

bool GameFindEgg::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    // Has to come before preloadSounds(), or the effects just requested would be dropped again.
    GavoSoundManager::unloadAllEffects();

    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    char file[64];
    std::snprintf(file, sizeof file, kLayoutPattern, m_gameIndex + 1, m_gameIndex + 1);
    m_rootNode = loadCCBFile(file);
    if (m_rootNode == nullptr) {
        // The scene still comes up with its menu, with nothing to find.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; nothing to find", file);
        // This early return skips the same call further down, so it is made here as well.
        // m_objects stays empty and the later steps test m_rootNode before using the layout.
        setOnCompleteNode();
        return true;
    }
    m_rootNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* background = tagged(kBackgroundTag);
    // The background's own vertical scale counts too. A missing background gives 0, which keeps
    // the division below from running and leaves m_layoutScale as it was.
    const float backgroundHeight =
        background != nullptr ? background->getContentSize().height * background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        // Makes the background exactly as high as the window: a window height of 750 over a
        // background of 1500 gives 0.5.
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\" with a height; the layout is not fitted",
                    kBackgroundTag);
    }
    // The window measured in layout units, since the root is drawn at m_layoutScale. At a scale of
    // 0.5, a window 1334 wide is 2668 units wide here. fitWideScreen() relies on it, so it must be
    // set first.
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);
    m_rowLayer = tagged(kRowLayerTag);
    if (m_rowLayer == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; found objects stay where they hop to",
                    kRowLayerTag);
    }
    startWobbling();

    GavoClipLayer* clip = GavoClipLayer::create();
    m_rootNode->setScale(m_layoutScale);
    // The clip layer is given the scene's size and holds the layout. If it cannot be made, the
    // layout goes straight into the scene and the game still plays.
    if (clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        clip->addChild(m_rootNode);
    } else {
        addChild(m_rootNode);
    }
    fitWideScreen();

    setOnCompleteNode();
    preloadSounds();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    return true;
}

// Fills m_objects, whose size is from then on the number of landings that ends the game. The list
// is not changed again until onExit() clears it.
void GameFindEgg::startWobbling() {
    m_objects.clear();
    GavoUtil::findAllChildsByTag(m_rootNode, kObjectTag, m_objects);
    // kArrowObject is an index into the list, so the list must be at least one longer than its
    // value.
    if (m_objects.size() <= static_cast<std::size_t>(kArrowObject)) {
        engine::log(kLogPriority, kTag, "the layout has %zu objects; the tutorial arrow needs %d",
                    m_objects.size(), kArrowObject + 1);
    }
    for (engine::Node* object : m_objects) {
        object->stopAllActions();
        // Each object draws its own duration, so they do not wobble in step. A full cycle lasts
        // twice that, 0.4 to 0.6 s.
        const float d = GavoUtil::random(kWobbleMin, kWobbleMax);
        // The resting scale is read once and both targets are absolute, so repeats cannot drift. A
        // scale of 0.5 by 0.5 swings to 0.535 by 0.465 and back.
        const float sx = object->getScaleX();
        const float sy = object->getScaleY();
        object->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(d, sx * kWobbleWider, sy * kWobbleLower),
                                      engine::ScaleTo::create(d, sx, sy)})));
    }
}

// The layout carries two sets of wood, floor and leaf scenery. One is removed here according to
// the screen ratio, and on a wide screen the remaining one is stretched, placed or made visible.
void GameFindEgg::fitWideScreen() {
    if (LocalUtil::getScreenScaleRatio() <= kWideScreenRatio) {
        removeTagged(kWoodLayerTag);
        removeTagged(kFloorLayerTag);
        removeTagged(kLeafLayerTag);
        return;
    }
    if (engine::Node* background = tagged(kBackgroundTag);
        background != nullptr && background->getContentSize().width > 0.f) {
        // Sets the scale outright instead of multiplying the present one: a design width of 1600
        // over a content width of 1280 gives 1.25.
        background->setScaleX(m_designSize.width / background->getContentSize().width);
    }
    removeTagged(kWoodTag);
    if (engine::Node* wood = tagged(kWoodLayerTag); wood != nullptr) {
        // Half the visible width to the left of its parent's origin, in layout units.
        wood->setPositionX(-0.5f * m_designSize.width);
        wood->setVisible(true);
    }
    removeTagged(kFloorTag);
    if (engine::Node* floor = tagged(kFloorLayerTag); floor != nullptr) {
        floor->setVisible(true);
    }
    if (engine::Node* newFloor = tagged(kNewFloorTag);
        newFloor != nullptr && newFloor->getContentSize().width > 0.f) {
        newFloor->setScaleX(m_designSize.width / newFloor->getContentSize().width);
    }
    removeTagged(kLeafTag);
    if (engine::Node* leaf = tagged(kLeafLayerTag); leaf != nullptr) {
        leaf->setVisible(true);
    }
}

// --- Stage hooks and the walk-in ---------------------------------------------------------

void GameFindEgg::onEnter() {
    GameBaseScene::onEnter();
    setOnCompleteSoundEffects();
}

void GameFindEgg::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    if (m_rootNode == nullptr) {
        return;
    }
    walkIn();
}

// Brings the dinosaur in with two moves and a pause, 2.1 s together, at an unchanged height.
// startGame() is the last step, so the objects take no taps before then. The spoken request plays
// even when there is no dinosaur to move.
void GameFindEgg::walkIn() {
    engine::Node* dino = tagged(kDinoTag);
    if (dino == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no \"%s\"; the game starts without the walk-in",
                    kDinoTag);
        startGame();
    } else {
        playTimeline(kDinoTag, kIntroTimeline);
        const float y = dino->getPosition().y;
        dino->runAction(
            engine::Sequence::create({engine::MoveTo::create(kWalkSeconds, engine::Vec2(kWalkFirstX, y)),
                                      engine::DelayTime::create(kWalkPause),
                                      engine::MoveTo::create(kWalkSeconds, engine::Vec2(kWalkSecondX, y)),
                                      engine::CallFunc::create(this, &GameFindEgg::startGame)}));
    }
    GavoSoundManager::playEffect(withLocale(kAskPattern));
}

void GameFindEgg::onExit() {
    unscheduleAllSelectors();
    stopAllActions();
    GameBaseScene::onExit();
    // The base removed every child: the layout and its objects are gone.
    m_rootNode = nullptr;
    // With the layout pointers null, tagged() finds nothing, so helpers called afterwards do not
    // touch freed nodes.
    m_rowLayer = nullptr;
    m_objects.clear();
}

void GameFindEgg::startGame() {
    // Lets the start happen once, so that objects are not registered for touch twice.
    if (m_started) {
        return;
    }
    m_started = true;
    m_tutorialDone = UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialFindEggGame);
    playTimeline(kDinoTag, kMoveTimeline);
    if (!m_tutorialDone) {
        showTutorial();
    }
    for (engine::Node* object : m_objects) {
        registerTouchDownEvent(object, "");
    }
    engine::log(kLogPriority, kTag, "find %zu objects%s", m_objects.size(),
                m_tutorialDone ? "" : ", the arrow shows one");
}

// --- The tutorial ------------------------------------------------------------------------

void GameFindEgg::showTutorial() {
    engine::Node* arrow = tagged(kArrowTag);
    // Returning here leaves m_tutorialDone false, so the first tap still goes through
    // hideTutorial() and stores the tutorial as played.
    if (arrow == nullptr || m_objects.size() <= static_cast<std::size_t>(kArrowObject)) {
        engine::log(kLogPriority, kTag, "no arrow or no object %d; the tutorial shows no arrow",
                    kArrowObject);
        return;
    }
    // The object's position is used as it stands, so arrow and object must share a coordinate
    // space. An object at (100, -50) puts the arrow at (120, 40).
    const engine::Vec2 at = m_objects[kArrowObject]->getPosition();
    arrow->setPosition(at.x + kArrowRight, at.y + kArrowAbove);
    arrow->setVisible(true);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kArrowBobSeconds, engine::Vec2(0.f, -kArrowBob)),
                                  engine::MoveBy::create(kArrowBobSeconds, engine::Vec2(0.f, kArrowBob))})));
}

// Called on the first tap of whichever object, not just the one under the arrow. The tutorial is
// stored as played at that moment, even if the game is left unfinished.
void GameFindEgg::hideTutorial() {
    if (engine::Node* arrow = tagged(kArrowTag); arrow != nullptr) {
        arrow->stopAllActions();
        arrow->removeFromParent();
    }
    m_tutorialDone = true;
    UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialFindEggGame);
}

// --- Touch and the hop -------------------------------------------------------------------

void GameFindEgg::onTouchEvent(engine::Node* node, engine::Touch* /*touch*/, int type) {
    // The tag decides whether an object can still be collected. collect() takes it away, so a
    // second tap during or after the hop is ignored and no object counts twice.
    if (node == nullptr || type != kTouchBegan || !node->hasTagStr(kObjectTag)) {
        return;
    }
    if (!m_tutorialDone) {
        hideTutorial();
    }
    collect(node);
}

void GameFindEgg::collect(engine::Node* object) {
    // The object changes parent: kept alive while it is between the two.
    const engine::RefPtr<engine::Node> keep(object);
    if (m_rowLayer != nullptr && object->getParent() != m_rowLayer) {
        // Passing false keeps the node's running actions, so the wobble carries on in the row. The
        // position is not converted, so the object stays in place on screen only if both parents
        // share origin and scale.
        object->removeFromParentAndCleanup(false);
        m_rowLayer->addChild(object);
    }
    object->removeTagStr(kObjectTag);

    const engine::Vec2 from = object->getPosition();
    // Places go by the order of taps, not landings. The count is raised further down, so the first
    // object gets place 0 and quick taps still get separate places.
    const engine::Vec2 spot = rowSpot(m_collectedCount);
    // BezierBy takes offsets from the start, not positions. From (100, 60) to the first place
    // (-90, -170) the end offset is (-190, -230).
    const engine::Vec2 end(spot.x - from.x, spot.y - from.y);
    // The control point sits above the landing place and serves for both curve controls, which
    // lifts the object before it drops. A start height of 60 gives an offset of 170; a start
    // height of 300 gives only 50, so higher objects rise less.
    const engine::Vec2 control(end.x, kArcTop - kArcFromHeight * from.y);
    object->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::BezierBy::create(kHopSeconds, {control, control, end}),
                                 kHopEaseRate),
         engine::CallFunc::create(this, &GameFindEgg::eggMoveComplete)}));

    ++m_collectedCount;
    GavoSoundManager::playEffect(kHopSound);
    engine::log(kLogPriority, kTag, "object %d of %zu found", m_collectedCount, m_objects.size());
}

// Place 0 is at x -90, place 1 at -50 and place 4 at 70, all at the same height.
engine::Vec2 GameFindEgg::rowSpot(int n) {
    return {kRowStep * static_cast<float>(n) + kRowStart, kRowY};
}

// --- The landing and the finish ------------------------------------------------------------

void GameFindEgg::eggMoveComplete() {
    ++m_landedCount;
    GavoSoundManager::playEffect(kLandSound);
    const char* effect = kNormalEffectTag;
    // Compares landings and not taps, since the last tapped object is still in the air when
    // m_collectedCount reaches the total.
    if (m_landedCount == static_cast<int>(m_objects.size())) {
        finishAll();
        effect = kLastEffectTag;
    }
    if (engine::Node* effectNode = tagged(effect); effectNode != nullptr) {
        effectNode->setVisible(true);
        playTimeline(effect, kEffectTimeline);
    }
}

void GameFindEgg::finishAll() {
    engine::log(kLogPriority, kTag, "every object is in the row");
    playTimeline(kEggTag, kLastTimeline);
    playTimeline(kDinoTag, kLastTimeline);
    if (m_rootNode != nullptr) {
        // The wait runs on the layout root, so it ends with the layout if the scene is left early.
        // gameFinish() follows 2 s after the last landing.
        m_rootNode->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFinishWait),
                                      engine::CallFunc::create(this, &GameFindEgg::gameFinish)}));
    }
    GavoSoundManager::playEffect(kLaughSound);
    GavoSoundManager::playEffect(withLocale(kThanksPattern));
}

void GameFindEgg::gameFinish() {
    onComplete(kCompleteDelay);
}

// --- Helpers -------------------------------------------------------------------------------

engine::Node* GameFindEgg::tagged(const char* tag) const {
    // Layout lookups by tag go through here. The null result covers both a missing layout and a
    // missing node, so callers need a single test.
    return m_rootNode != nullptr ? GavoUtil::findFirstChildByTag(m_rootNode, tag, true) : nullptr;
}

void GameFindEgg::removeTagged(const char* tag) const {
    if (engine::Node* node = tagged(tag); node != nullptr) {
        node->removeFromParent();
    }
}

// A missing node, manager or timeline is logged and skipped, so a layout lacking an animation does
// not stop the game.
void GameFindEgg::playTimeline(const char* nodeTag, const char* timeline) const {
    engine::AnimationManager* timelines = timelinesOf(tagged(nodeTag));
    if (timelines == nullptr || !timelines->hasSequence(timeline)) {
        engine::log(kLogPriority, kTag, "no timeline \"%s\" on \"%s\"", timeline, nodeTag);
        return;
    }
    timelines->runTimelineByName(timeline, 0.f);
}
