/*
 * Runs a side-scrolling chase in which the player stays put and the world moves left. After the
 * transition the chaser darts in and out, then a scheduled tick moves clouds, one hurdle at a
 * time, scenery, floors and finally the cave. A tap makes the player jump; the jump tag on the
 * player, present on the ground and absent in the air, is what the touch, hurdle and cave code
 * share. Meeting a hurdle on the ground stops the tick and sends the chaser in again, which
 * restarts it. When the cave reaches its stop, the finish runs once and reports completion.
 */
#include "games/GameRun.h"

#include "core/LocalUtil.h"
#include "core/UserDataManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

#include <cstdio>
#include <new>
#include <string>

// Index: creation and building, stage hooks, the tick (clouds, hurdle,
// scenery, floors, cave), jumping, the tutorial, the chaser, the finish.

namespace {

constexpr const char* kTag = "GameRun";
constexpr int kLogPriority = 3;

// The movement code ignores the elapsed time and shifts by a fixed amount per tick, so this rate
// sets the game's speed: 16.5 points at 60 ticks a second is 990 points a second for the ground.
// Changing the rate means changing the speeds too.
constexpr float kTickSeconds = 1.f / 60.f;
// The interval between attempts, not between hurdles: makeHurdle drops an attempt while a hurdle
// is still out.
constexpr float kHurdleSeconds = 0.8f;
constexpr const char* kMoveKey = "moveObj";
constexpr const char* kHurdleKey = "makeHurdle";

constexpr float kWideScreenRatio = 1.78f;
constexpr int kChaserVariantIndex = 1;

// Per-tick speeds in layout points.
constexpr float kGroundSpeed = 16.5f;
constexpr float kCloudLayerSpeed = 1.1f;
constexpr float kBackLayerSpeed = 2.2f;
constexpr float kFrontLayerSpeed = 3.3f;
constexpr int kLastScenery = 3;

// The player meets a hurdle within this share of the hurdle's width either side.
constexpr float kMeetingShare = 0.1f;
// Must stay larger than kMeetingShare, so that the tutorial halts the run before the hurdle can
// trip the player. For a hurdle 200 points wide the tutorial starts below 60 points from the
// player and the meeting below 20.
constexpr float kTutorialShare = 0.3f;
constexpr float kStarHeight = 300.f;
// Makes a floor 1.1 design widths long, so a single floor more than covers the screen.
constexpr float kFloorOverlap = 1.1f;
// The cave stops with its layer this far left of the right edge.
constexpr float kCaveStop = 683.f;

constexpr float kCloudScaleMin = 0.8f;
constexpr float kCloudScaleMax = 1.1f;

// The chaser.
constexpr float kChaserWidthFactor = 1.1f;
constexpr float kChaserInSeconds = 0.2f;
constexpr float kChaserInScale = 1.1f;
constexpr float kChaserInShare = 0.2f;
constexpr float kChaserWideShare = 0.45f;
constexpr float kChaserRoarSeconds = 1.f;
constexpr float kChaserBackSeconds = 0.1f;
constexpr float kChaserBackScaleSeconds = 0.2f;
constexpr float kChaserBackShare = 0.6f;
constexpr float kChaserFinalShare = 0.05f;
constexpr float kShadowShare = 0.4f;
constexpr float kIntroVoiceDelay = 0.5f;

// Jumping.
constexpr float kJumpHeightShare = 0.25f;
// Up and down take 0.6 s together, about 36 ticks, in which the ground passes by roughly 594
// points. That is the stretch in which a hurdle can be cleared.
constexpr float kJumpHalfSeconds = 0.3f;
constexpr float kJumpEaseRate = 0.3f;
constexpr float kJumpShadowScale = 0.5f;
constexpr std::uint8_t kJumpShadowOpacity = 100;

// The tutorial arrow.
constexpr float kArrowAbove = 90.f;
constexpr float kArrowBob = 30.f;
constexpr float kArrowBobSeconds = 0.3f;

// The finish.
constexpr float kIntoCaveSeconds = 0.7f;
constexpr float kThanksDelay = 1.f;
constexpr float kCompleteDelay = 2.f;
constexpr float kLastY = -160.f;
constexpr float kOnCompleteDelay = 1.f;

const char* const kBackgroundTag = "spBG";
const char* const kEffectTag = "effect";
const char* const kArrowTag = "spArrow";

const char* const kMusic = "sound/run/bgmrun.mp3";
const char* const kJumpSound = "sound/run/boing%d.mp3";
const char* const kRoarSound = "sound/run/roar2_short.mp3";
const char* const kFallSound = "sound/run/fall.mp3";
const char* const kHelpSound = "sound/run/help_%s.mp3";
const char* const kStarSound = "sound/run/dingling_high.mp3";
const char* const kThanksSound = "sound/run/thankyoutiny_%s.mp3";
const char* const kIntroVoice = "sound/dinointro/add_short_2.mp3";
const char* const kHurdlePicture = "game_touch/02/hurdle_%02d.png";
const char* const kStarLayout = "game_effect/star_effect.ccbi";
const char* const kCaveGoalPicture = "game_touch/02/cave_goal_%s.png";

// The pattern is used as the format itself, so it must hold exactly one %s. A result longer than
// 127 characters would be cut short.
std::string localized(const char* pattern) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, UserDataManager::it()->getSelectedLocale().c_str());
    return path;
}

std::string tagged(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// Gives null for a null node and also when the user object is missing or of another type, so
// callers test the result.
engine::AnimationManager* timelinesOf(engine::Node* layoutRoot) {
    return layoutRoot != nullptr ? dynamic_cast<engine::AnimationManager*>(layoutRoot->getUserObject())
                                 : nullptr;
}

// Moves `node` under `parent` keeping its actions and timelines (no clean-up).
void moveUnder(engine::Node* node, engine::Node* parent) {
    if (node == nullptr || parent == nullptr || node->getParent() == parent) {
        return;
    }
    // Holds a reference across the move: leaving the old parent releases the node, which could
    // destroy it before the new parent takes it.
    const engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node);
}

} // namespace

// --- Creation and building -----------------------------------------------------------

GameRun* GameRun::create(int index) {
    auto* scene = new (std::nothrow) GameRun();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!scene->initWithIndex(index)) {
        // Not yet autoreleased at this point, so a failed scene has to be deleted by hand.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Fails only when the base initialisation does. The order inside matters: the scale gives the
// design size, which the layers, dinosaurs and floors are then placed by.
bool GameRun::initWithIndex(int index) {
    if (!init(kTypeTouch, index)) {
        return false;
    }
    // Has to come before onEnter, which preloads the effects this run needs.
    GavoSoundManager::unloadAllEffects();
    const engine::Size window = engine::Director::getInstance().getVisibleSize();

    engine::Node* root = loadCCBFile(kLayoutFile);
    if (root == nullptr) {
        // The scene still comes up, with its menu and nothing to run.
        engine::log(kLogPriority, kTag, "initWithIndex(): %s could not be loaded; no run", kLayoutFile);
        setOnCompleteNode();
        return true;
    }
    m_rootNode = root;
    if (auto* goal = dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(root, "caveGoal", false));
        goal != nullptr) {
        goal->setTexture(localized(kCaveGoalPicture));
    }
    root->setPosition(window.width * 0.5f, window.height * 0.5f);

    m_background = GavoUtil::findFirstChildByTag(root, kBackgroundTag, false);
    // The background's height is fitted to the window and the width follows. With a window of 1280
    // by 720 and a background 640 high, the scale is 1.125 and the design size about 1138 by 640.
    // Without a usable height the scale keeps its starting value.
    const float backgroundHeight =
        m_background != nullptr ? m_background->getContentSize().height * m_background->getScaleY() : 0.f;
    if (backgroundHeight > 0.f) {
        m_layoutScale = window.height / backgroundHeight;
    } else {
        engine::log(kLogPriority, kTag, "initWithIndex(): no \"%s\" with a height; the layout is not fitted",
                    kBackgroundTag);
    }
    m_designSize = engine::Size(window.width / m_layoutScale, window.height / m_layoutScale);

    // Goes before buildDinos, which lines the chaser's shadow up with the chaser and needs the
    // shadow pointer found here.
    buildLayers();
    buildDinos();

    // On a first play the background is left unregistered, so a tap cannot start a jump before
    // showTutorial asks for one.
    m_tutorialDone = UserDataManager::it()->getTutorialPlayed(UserDataManager::kTutorialRunGame);
    if (m_tutorialDone && m_background != nullptr) {
        registerTouchDownEvent(m_background, "");
    }
    // The layout's own hurdle is just a marker: it is hidden and lends its height to the pooled
    // hurdles.
    if (engine::Node* hurdle = GavoUtil::findFirstChildByTag(m_layerHurdle, "spHurdle", false);
        hurdle != nullptr) {
        hurdle->setVisible(false);
        m_hurdleY = hurdle->getPosition().y;
    }
    m_hurdleCount = 0;

    // The layout goes inside the clip layer when there is one and straight into the scene
    // otherwise; the scale is applied either way.
    GavoClipLayer* clip = GavoClipLayer::create();
    if (clip != nullptr) {
        clip->setContentSize(getContentSize());
        addChild(clip);
        root->setScale(m_layoutScale);
        clip->addChild(root);
    } else {
        root->setScale(m_layoutScale);
        addChild(root);
    }

    // The cave waits hidden at the right edge, ready to slide in once checkCaveStart picks it.
    if (m_layerCaveTemplate != nullptr) {
        m_layerCaveTemplate->setVisible(false);
        m_layerCaveTemplate->setPositionX(halfDesignWidth());
    }
    // Null means the cave has not started. checkCaveStart sets it, and moveCave does nothing until
    // then.
    m_caveLayer = nullptr;
    playTimeline(m_playerDino, "pause");
    setPlayerEffectVisible(false);

    setOnCompleteNode();
    if (m_playBgm) {
        GavoSoundManager::playBackgroundMusic(kMusic);
    }
    buildHurdlePool();
    placeFloors();
    if (isWideScreen()) {
        fitWideBackground();
    }
    return true;
}

void GameRun::buildLayers() {
    m_layerCloud = GavoUtil::findFirstChildByTag(m_rootNode, "layerCloud", false);
    m_layerBack = GavoUtil::findFirstChildByTag(m_rootNode, "layerBack", false);
    m_layerFront = GavoUtil::findFirstChildByTag(m_rootNode, "layerFront", false);
    m_layerHurdle = GavoUtil::findFirstChildByTag(m_rootNode, "layerHurdle", false);
    m_layerCaveTemplate = GavoUtil::findFirstChildByTag(m_rootNode, "layerCave", false);
    m_playerShadow = GavoUtil::findFirstChildByTag(m_rootNode, "spMeShadow", false);
    m_enemyShadow = GavoUtil::findFirstChildByTag(m_rootNode, "spEnemyShadow", false);
    GavoUtil::findAllChildsByTag(m_rootNode, "spCloud", m_clouds);
    for (engine::Node* cloud : m_clouds) {
        // Spreads the clouds over the whole width: with a design width of 1000 they land between
        // -500 and 500.
        cloud->setPositionX(m_designSize.width * GavoRandom::random(-0.5f, 0.5f));
        // The scale is also the cloud's speed in moveClouds, so a larger cloud drifts faster.
        cloud->setScale(GavoRandom::random(kCloudScaleMin, kCloudScaleMax));
    }
    for (int i = 0; i < kFloorCount; ++i) {
        m_floors[static_cast<std::size_t>(i)] =
            GavoUtil::findFirstChildByTag(m_rootNode, tagged("floor", i), false);
    }
}

void GameRun::buildDinos() {
    // Game index 1 gives a yellow chaser and a green player; any other index gives a red chaser
    // and an orange player.
    const bool firstColours = m_gameIndex == kChaserVariantIndex;
    engine::Node* enemyPlace = GavoUtil::findFirstChildByTag(m_rootNode, "dino_enemy_placeholder", false);
    engine::Node* playerPlace = GavoUtil::findFirstChildByTag(m_rootNode, "dino_me_placeholder", false);
    m_enemyDino =
        loadDino(firstColours ? "game_touch/02/dino_yellow_mov.ccbi" : "game_touch/02/dino_red_mov.ccbi",
                 enemyPlace, kChaserWidthFactor);
    m_playerDino =
        loadDino(firstColours ? "game_touch/02/dino_green_mov.ccbi" : "game_touch/02/dino_orange_mov.ccbi",
                 playerPlace, 1.f);
    if (m_enemyDino != nullptr) {
        // Starts the chaser beyond the left edge. With half the design width at 500 and a chaser
        // 330 wide, x is -665.
        m_enemyDino->setPositionX(-halfDesignWidth() - m_enemyDino->getContentSize().width * 0.5f);
        if (m_enemyShadow != nullptr) {
            m_enemyShadow->setPositionX(m_enemyDino->getPosition().x);
        }
    }
}

// Hangs the dinosaur under its placeholder and takes its size from "spImage", since later code
// works out distances from the content size. Returns null when the placeholder or the layout file
// is absent, and callers carry on without that dinosaur.
engine::Node* GameRun::loadDino(const char* file, engine::Node* placeholder, float widthFactor) {
    if (placeholder == nullptr) {
        engine::log(kLogPriority, kTag, "the layout has no place for %s", file);
        return nullptr;
    }
    engine::Node* dino = GavoUtil::loadCCB(file, this);
    if (dino == nullptr) {
        engine::log(kLogPriority, kTag, "%s could not be loaded", file);
        return nullptr;
    }
    placeholder->addChild(dino);
    dino->setVisible(true);
    if (engine::Node* image = GavoUtil::findFirstChildByTag(dino, "spImage", false); image != nullptr) {
        const engine::Size size = image->getContentSize();
        dino->setContentSize(engine::Size(size.width * widthFactor, size.height));
    }
    // The offset passes from the placeholder to the dinosaur, so the dinosaur's own x can be
    // compared with hurdles and screen edges. It must be read before the placeholder is zeroed on
    // the next line.
    dino->setPosition(placeholder->getPosition());
    placeholder->setPosition(0.f, 0.f);
    return dino;
}

// Makes the hurdles once and parks them hidden under the scene; makeHurdle and retireHurdle then
// move them in and out. A slot that fails stays null and is passed over later.
void GameRun::buildHurdlePool() {
    for (engine::Sprite*& hurdle : m_hurdlePool) {
        hurdle = engine::Sprite::create(strutil::format(kHurdlePicture, m_hurdleCount % kHurdlePoolSize + 1));
        if (hurdle == nullptr) {
            engine::log(kLogPriority, kTag, "a hurdle picture is missing; that hurdle stays away");
            continue;
        }
        // With the anchor on the left edge, x is where the hurdle begins. The tests in moveHurdle
        // rely on this.
        hurdle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        hurdle->setVisible(false);
        addChild(hurdle);
        if (engine::Node* star = GavoUtil::loadCCB(kStarLayout, hurdle); star != nullptr) {
            star->setPosition(hurdle->getContentSize().width * 0.5f, kStarHeight);
            // The star must be the hurdle's first child, because makeHurdle finds it by that
            // place.
            hurdle->addChild(star);
        }
    }
}

// Stretches the floors and lays them end to end from the left edge. With a design width of 1000 a
// picture 500 wide gets scale 2.2 and covers 1100 points, so the floors start at -500, 600, 1700
// and so on. After a missing floor the chain starts afresh.
void GameRun::placeFloors() {
    engine::Node* previous = nullptr;
    for (engine::Node* floor : m_floors) {
        if (floor == nullptr || floor->getContentSize().width <= 0.f) {
            previous = nullptr;
            continue;
        }
        floor->setScaleX(m_designSize.width / floor->getContentSize().width * kFloorOverlap);
        if (previous == nullptr && floor->getPosition().x > -halfDesignWidth()) {
            // A screen wider than the layout would show no ground left of the first floor.
            floor->setPositionX(-halfDesignWidth());
        } else if (previous != nullptr) {
            floor->setPositionX(previous->getPosition().x +
                                previous->getContentSize().width * previous->getScaleX());
        }
        previous = floor;
    }
}

// Stretches the width alone; the height already fits through the layout scale. The picture's
// proportions change as a result.
void GameRun::fitWideBackground() {
    if (m_background != nullptr && m_background->getContentSize().width > 0.f) {
        m_background->setScaleX(m_designSize.width / m_background->getContentSize().width);
    }
}

// --- Stage hooks ---------------------------------------------------------------------------

void GameRun::onEnter() {
    GameBaseScene::onEnter();
    for (const char* path : {"sound/run/boing1.mp3", "sound/run/boing2.mp3", kRoarSound, kFallSound}) {
        GavoSoundManager::preloadEffect(path);
    }
    GavoSoundManager::preloadEffect(localized(kHelpSound));
    GavoSoundManager::preloadEffect(kStarSound);
    setOnCompleteSoundEffects();
}

void GameRun::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    // Without a layout the scene stays up but no chaser, tick or voice is started.
    if (m_rootNode == nullptr) {
        return;
    }
    // This is what sets the run going: its action ends in resumeRun, which schedules the tick.
    chaserRunsIn();
    GavoSoundManager::playEffect(kRoarSound);
    runAction(engine::Sequence::create({engine::DelayTime::create(kIntroVoiceDelay),
                                        engine::CallFunc::create(this, &GameRun::playW5Intro)}));
}

void GameRun::onExit() {
    GameBaseScene::onExit();
    // The base removed every child: nothing below is ours to touch any more.
    m_rootNode = nullptr;
    m_layerCloud = m_layerBack = m_layerFront = m_layerHurdle = nullptr;
    m_caveLayer = m_layerCaveTemplate = m_background = nullptr;
    m_enemyShadow = m_playerShadow = m_playerDino = m_enemyDino = nullptr;
    m_activeHurdle = nullptr;
    m_activeStar = nullptr;
    m_clouds.clear();
    // These containers hold plain pointers, so they are emptied along with the members above; the
    // loops over them skip null entries.
    m_hurdlePool.fill(nullptr);
    m_floors.fill(nullptr);
}

bool GameRun::isWideScreen() const {
    // A ratio of 16:9, about 1.778, stays just under the limit and counts as normal.
    return LocalUtil::getScreenScaleRatio() > kWideScreenRatio;
}

// Reads the scheduler instead of keeping a flag, so it turns false when stumble or moveCave drops
// the tick.
bool GameRun::isRunning() const {
    return isScheduled(kMoveKey);
}

void GameRun::playW5Intro() {
    GavoSoundManager::playEffect(kIntroVoice);
}

// --- The chaser ------------------------------------------------------------------------------

void GameRun::chaserRunsIn() {
    // With no chaser to wait for, the run starts at once; otherwise the tick would never be
    // scheduled.
    if (m_enemyDino == nullptr) {
        resumeRun();
        return;
    }
    const float width = m_enemyDino->getContentSize().width;
    // The chaser keeps to its own ground line; only its x changes.
    const float y = m_enemyDino->getPosition().y;
    // With a design width of 1000 and a chaser 330 wide, the target is -566 on a normal screen and
    // -450 on a wide one.
    const float x =
        isWideScreen() ? -m_designSize.width * kChaserWideShare : -halfDesignWidth() - width * kChaserInShare;
    // The run resumes through the last step, 1.2 s after the start: 0.2 s to come in and 1 s for
    // the roar. Cutting this sequence short would leave the game standing.
    m_enemyDino->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kChaserInSeconds, engine::Vec2(x, y)),
                                engine::ScaleTo::create(kChaserInSeconds, kChaserInScale)}),
         engine::CallFunc::create(this, &GameRun::enemyAction), engine::DelayTime::create(kChaserRoarSeconds),
         engine::CallFunc::create(this, &GameRun::resumeRun)}));
    if (m_enemyShadow != nullptr) {
        // resumeRun takes back the same distance, so the two must stay equal or the shadow would
        // drift further with every fall.
        m_enemyShadow->runAction(engine::MoveBy::create(
            kChaserInSeconds, engine::Vec2(kShadowShare * m_enemyShadow->getContentSize().width, 0.f)));
    }
}

void GameRun::enemyAction() {
    playTimeline(m_enemyDino, "action");
}

void GameRun::resumeRun() {
    if (m_enemyDino != nullptr) {
        const engine::Vec2 back(-halfDesignWidth() - m_enemyDino->getContentSize().width * kChaserBackShare,
                                m_enemyDino->getPosition().y);
        m_enemyDino->runAction(
            engine::Spawn::create({engine::MoveTo::create(kChaserBackSeconds, back),
                                   engine::ScaleTo::create(kChaserBackScaleSeconds, 1.f)}));
    }
    if (m_enemyShadow != nullptr) {
        m_enemyShadow->runAction(engine::MoveBy::create(
            kChaserBackSeconds, engine::Vec2(-kShadowShare * m_enemyShadow->getContentSize().width, 0.f)));
    }
    if (m_playerDino != nullptr) {
        // The tag is the right to jump. It is first given here and given back here after a fall,
        // so taps do nothing while the chaser is in front.
        m_playerDino->addTagStr(kJumpTag);
    }
    scheduleRun();
    playTimeline(m_playerDino, "mov");
    setPlayerEffectVisible(true);
}

void GameRun::scheduleRun() {
    schedule(
        kMoveKey, [this](float dt) { moveObj(dt); }, kTickSeconds);
    // Once the third front element has gone no hurdle comes again, not even
    // after a fall: the cave waits for the last one to leave.
    if (m_frontIndex < kLastScenery) {
        schedule(
            kHurdleKey, [this](float dt) { makeHurdle(dt); }, kHurdleSeconds);
    }
}

// The checks are needed because the two schedules can end separately: moveScenery may already have
// dropped the hurdle one.
void GameRun::unscheduleRun() {
    if (isScheduled(kMoveKey)) {
        unschedule(kMoveKey);
    }
    if (isScheduled(kHurdleKey)) {
        unschedule(kHurdleKey);
    }
}

// --- Hurdles ---------------------------------------------------------------------------------

void GameRun::makeHurdle(float) {
    // Keeps to one hurdle at a time. With a design width of 1000 a hurdle 200 wide needs 73 ticks,
    // about 1.2 s, to leave, so the attempt after 0.8 s is dropped and the one after 1.6 s
    // succeeds.
    if (m_activeHurdle != nullptr || m_layerHurdle == nullptr || m_frontIndex >= kLastScenery) {
        return;
    }
    engine::Sprite* hurdle = m_hurdlePool[static_cast<std::size_t>(m_hurdleCount % kHurdlePoolSize)];
    if (hurdle == nullptr) {
        // The count moves on even for an empty slot, or later attempts would pick the same slot
        // again and no hurdle would ever come.
        ++m_hurdleCount;
        return;
    }
    hurdle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    hurdle->setPosition(halfDesignWidth(), m_hurdleY);
    // Arms the hurdle for one fall; stumble removes the tag.
    hurdle->addTagStr(kEnableTag);
    moveUnder(hurdle, m_layerHurdle);
    hurdle->setVisible(true);
    m_activeHurdle = hurdle;
    m_activeStar = hurdle->getChildren().empty() ? nullptr : hurdle->getChildren().front();
    if (m_activeStar != nullptr) {
        m_activeStar->setPosition(hurdle->getContentSize().width * 0.5f, kStarHeight);
        // A pooled star has usually played "touch" and been hidden on its last pass, so its
        // starting timeline is run again and it is shown. A negative id means there is no such
        // timeline.
        if (engine::AnimationManager* timelines = timelinesOf(m_activeStar);
            timelines != nullptr && timelines->getAutoPlaySequenceId() >= 0) {
            timelines->runTimelineById(static_cast<int>(timelines->getAutoPlaySequenceId()), 0.f);
        }
        m_activeStar->setVisible(true);
    }
    m_starSoundPlayed = false;
    // Raised after the slot is chosen, so the first hurdle is on its way while the count is 1,
    // which is the value the tutorial test looks for.
    ++m_hurdleCount;
}

// --- The tick --------------------------------------------------------------------------------

void GameRun::moveObj(float) {
    // The order carries meaning. A hurdle retired in this tick no longer holds the cave back,
    // checkCaveStart sees the front index as just updated, and moveCave can take its first step in
    // the same tick.
    moveClouds();
    moveHurdle();
    moveScenery({m_layerCloud, "cloud", kCloudLayerSpeed, &m_cloudIndex});
    moveScenery({m_layerBack, "back", kBackLayerSpeed, &m_backIndex});
    moveScenery({m_layerFront, "front", kFrontLayerSpeed, &m_frontIndex});
    checkCaveStart();
    moveFloors();
    moveCave();
}

void GameRun::moveClouds() {
    for (engine::Node* cloud : m_clouds) {
        const float halfWidth = cloud->getContentSize().width * 0.5f;
        float x = cloud->getPosition().x - cloud->getScaleX();
        if (x < -halfDesignWidth() - halfWidth) {
            // Comes back in just outside the right edge, so the jump from one side to the other is
            // not seen.
            x = halfDesignWidth() + halfWidth;
        }
        cloud->setPositionX(x);
    }
}

void GameRun::moveHurdle() {
    if (m_activeHurdle == nullptr) {
        return;
    }
    const float width = m_activeHurdle->getContentSize().width;
    const float x = m_activeHurdle->getPosition().x - kGroundSpeed;
    m_activeHurdle->setPositionX(x);
    const float playerX = m_playerDino != nullptr ? m_playerDino->getPosition().x : 0.f;
    // Applies to the first hurdle on a first play. hideTutorial sets the flag before the tick goes
    // on, which keeps this from firing again for the same hurdle.
    if (!m_tutorialDone && m_hurdleCount == 1 && x < playerX + kTutorialShare * width) {
        showTutorial();
    }
    // The band is a fifth of the hurdle's width. At 200 points it spans 40, so steps of 16.5 land
    // in it two or three times and meetHurdle must bear repeated calls. A hurdle narrower than
    // about 83 points could step right over it.
    if (playerX - kMeetingShare * width < x && x < playerX + kMeetingShare * width) {
        meetHurdle();
    }
    // x is the left edge, so the whole width must be past the screen's edge before the hurdle is
    // put away.
    if (m_activeHurdle != nullptr && x < -halfDesignWidth() - width) {
        retireHurdle();
    }
}

// The jump tag means the player is on the ground, so a tagged player falls if the hurdle is still
// armed; one in the air passes. The star reacts in both cases.
void GameRun::meetHurdle() {
    if (m_playerDino != nullptr && m_playerDino->hasTagStr(kJumpTag) &&
        m_activeHurdle->hasTagStr(kEnableTag)) {
        stumble();
    }
    if (m_activeStar == nullptr) {
        return;
    }
    if (engine::AnimationManager* timelines = timelinesOf(m_activeStar); timelines != nullptr) {
        timelines->runTimelineByName("touch", 0.f, false, engine::Hide::create());
    }
    // The meeting lasts several ticks, and this flag limits the sound to one per hurdle.
    if (!m_starSoundPlayed) {
        m_starSoundPlayed = true;
        GavoSoundManager::playEffect(kStarSound);
    }
}

void GameRun::stumble() {
    engine::log(kLogPriority, kTag, "a fall at hurdle %d", m_hurdleCount);
    setPlayerEffectVisible(false);
    m_playerDino->removeTagStr(kJumpTag);
    // The hurdle stays where it is during the fall. Disarmed, it lets the player through when the
    // run resumes, instead of causing another fall on the next tick.
    m_activeHurdle->removeTagStr(kEnableTag);
    playTimeline(m_playerDino, "stop");
    // Must come before chaserRunsIn: without a chaser that call schedules the run again at once,
    // and unscheduling afterwards would stop it for good.
    unscheduleRun();
    chaserRunsIn();
    GavoSoundManager::playEffect(kRoarSound);
    GavoSoundManager::playEffect(kFallSound);
    GavoSoundManager::playEffect(localized(kHelpSound));
}

void GameRun::retireHurdle() {
    m_activeStar = nullptr;
    // Parks the hurdle under the scene again, its star going along as a child. Clearing the active
    // pointer afterwards lets makeHurdle send the next one and checkCaveStart go ahead.
    moveUnder(m_activeHurdle, this);
    m_activeHurdle->setVisible(false);
    m_activeHurdle = nullptr;
}

void GameRun::moveScenery(const SceneryLayer& scenery) {
    if (scenery.layer == nullptr) {
        return;
    }
    int& index = *scenery.index;
    // A copy, because the index may rise inside the loop and must not move the loop's bounds. At
    // index 1 elements 1 and 2 move; once element 1 has left, the index is 2 and elements 2 and 3
    // move.
    const int first = index;
    for (int number = first; number <= first + 1 && number <= kLastScenery; ++number) {
        engine::Node* element =
            GavoUtil::findFirstChildByTag(scenery.layer, tagged(scenery.prefix, number), false);
        if (element == nullptr) {
            continue;
        }
        const float x = element->getPosition().x - scenery.speed;
        element->setPositionX(x);
        if (element->isVisible() && x < -halfDesignWidth() - element->getContentSize().width) {
            element->setVisible(false);
            ++index;
            if (scenery.layer == m_layerFront) {
                engine::log(kLogPriority, kTag, "frontidx : %i", index);
                // The index is kept per layer, but only the front layer decides when hurdles end.
                if (index == kLastScenery && isScheduled(kHurdleKey)) {
                    // No new hurdle once the third front element has gone.
                    unschedule(kHurdleKey);
                }
            }
        }
    }
}

void GameRun::checkCaveStart() {
    // The cave needs the front index at its last value, no hurdle on the way and no cave started
    // already.
    if (m_frontIndex != kLastScenery || m_caveLayer != nullptr || m_activeHurdle != nullptr ||
        m_layerCaveTemplate == nullptr || m_layerFront == nullptr) {
        return;
    }
    engine::Node* last = GavoUtil::findFirstChildByTag(m_layerFront, tagged("front", kLastScenery), false);
    // The last front element must have crossed the left edge with its x yet still be visible. Its
    // full departure raises the index past the last value, so the cave has to start while the
    // element is sliding out.
    if (last == nullptr || !last->isVisible() || last->getPosition().x >= -halfDesignWidth()) {
        return;
    }
    m_caveLayer = m_layerCaveTemplate;
    m_caveLayer->setVisible(true);
    if (m_playerDino != nullptr) {
        // A player standing on the ground can start no further jump once the cave is coming.
        m_playerDino->removeTagStr(kJumpTag);
    }
}

void GameRun::moveFloors() {
    // All floors move first, so one that wraps lines up with where the floor
    // ahead of it is now, leaving no seam in the ground.
    for (engine::Node* floor : m_floors) {
        if (floor != nullptr) {
            floor->setPositionX(floor->getPosition().x - kGroundSpeed);
        }
    }
    for (int j = 0; j < kFloorCount; ++j) {
        engine::Node* floor = m_floors[static_cast<std::size_t>(j)];
        // The floor two places on, counted round, is the one a wrapping floor follows. With three
        // floors of 1100 points and a left edge at -500, floor 0 wraps below -1600, when floor 2
        // begins near 600, and lands near 1700.
        engine::Node* ahead = m_floors[static_cast<std::size_t>((j + 2) % kFloorCount)];
        if (floor == nullptr || ahead == nullptr) {
            continue;
        }
        if (floor->getPosition().x <
            -halfDesignWidth() - floor->getContentSize().width * floor->getScaleX()) {
            floor->setPositionX(ahead->getPosition().x + ahead->getContentSize().width * ahead->getScaleX());
        }
    }
}

void GameRun::moveCave() {
    if (m_caveLayer == nullptr) {
        return;
    }
    // With a design width of 1366 the layer stops at 0; with 1000 it stops at -183.
    const float stop = halfDesignWidth() - kCaveStop;
    const float x = m_caveLayer->getPosition().x - kGroundSpeed;
    if (x >= stop) {
        m_caveLayer->setPositionX(x);
        return;
    }
    // Sets the exact stop instead of the overshoot of up to one step, since setCave uses this x to
    // place the cave's parts.
    m_caveLayer->setPositionX(stop);
    unschedule(kMoveKey);
    setCave();
}

// --- Jumping ---------------------------------------------------------------------------------

void GameRun::onTouchEvent(engine::Node* node, engine::Touch*, int type) {
    // Takes the start of a touch on the background, and only while the jump tag is there. That
    // rules out a second jump in the air and any jump during a fall.
    if (node == nullptr || node != m_background || type != kTouchBegan || m_playerDino == nullptr ||
        !m_playerDino->hasTagStr(kJumpTag)) {
        return;
    }
    if (!m_tutorialDone) {
        // Comes before the jump, as it resumes the paused scene and player that the jump depends
        // on.
        hideTutorial();
    }
    m_playerDino->removeTagStr(kJumpTag);
    jump();
}

void GameRun::jump() {
    // A jump under way when the finish begins gives the tag back on landing, so the tag alone
    // would not keep a late tap from jumping.
    if (m_finished || m_playerDino == nullptr) {
        return;
    }
    setPlayerEffectVisible(false);
    const float height = m_designSize.height * kJumpHeightShare;
    // The two moves are relative and cancel out, so the player lands at the starting height. With
    // a design height of 640 the peak is 160 points up.
    m_playerDino->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::MoveBy::create(kJumpHalfSeconds, engine::Vec2(0.f, height)),
                                kJumpEaseRate),
         engine::EaseOut::create(engine::MoveBy::create(kJumpHalfSeconds, engine::Vec2(0.f, -height)),
                                 kJumpEaseRate),
         engine::CallFunc::create(this, &GameRun::jumpFinished)}));
    if (m_playerShadow != nullptr) {
        m_playerShadow->runAction(engine::Sequence::create(
            {engine::EaseIn::create(
                 engine::Spawn::create({engine::ScaleTo::create(kJumpHalfSeconds, kJumpShadowScale),
                                        engine::FadeTo::create(kJumpHalfSeconds, kJumpShadowOpacity)}),
                 kJumpEaseRate),
             engine::EaseOut::create(engine::Spawn::create({engine::ScaleTo::create(kJumpHalfSeconds, 1.f),
                                                            engine::FadeTo::create(kJumpHalfSeconds, 255)}),
                                     kJumpEaseRate)}));
    }
    // Alternates two sounds: jump count 0 plays boing1, 1 plays boing2, 2 plays boing1 again.
    GavoSoundManager::playEffect(strutil::format(kJumpSound, m_jumpCount % 2 + 1));
    ++m_jumpCount;
}

void GameRun::jumpFinished() {
    if (m_playerDino == nullptr) {
        return;
    }
    m_playerDino->addTagStr(kJumpTag);
    setPlayerEffectVisible(true);
    // Covers a landing after the cave has come to rest; finishRun ignores a second call.
    if (m_caveLayer != nullptr && m_caveLayer->getPosition().x <= halfDesignWidth() - kCaveStop) {
        finishRun();
    }
}

// --- The tutorial ----------------------------------------------------------------------------

void GameRun::showTutorial() {
    engine::log(kLogPriority, kTag, "the jump tutorial waits for a tap");
    // Halts the scene's own schedule, and with it the tick, so the hurdle waits in front of the
    // player. The player is paused separately below.
    pauseSchedulerAndActions();
    setPlayerEffectVisible(false);
    playTimeline(m_playerDino, "pause");
    if (engine::Node* arrow = GavoUtil::findFirstChildByTag(m_rootNode, kArrowTag, false);
        arrow != nullptr && m_playerDino != nullptr) {
        const engine::Vec2 at = m_playerDino->getPosition();
        arrow->setPosition(at.x, at.y + kArrowAbove);
        arrow->setVisible(true);
        // Down and up cancel out, so the arrow keeps its place however long the child waits.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kArrowBobSeconds, engine::Vec2(0.f, -kArrowBob)),
             engine::MoveBy::create(kArrowBobSeconds, engine::Vec2(0.f, kArrowBob))})));
    }
    if (m_playerDino != nullptr) {
        m_playerDino->pauseSchedulerAndActions();
    }
    if (m_background != nullptr) {
        // On a first play this is where the background starts to take taps.
        registerTouchDownEvent(m_background, "");
    }
}

void GameRun::hideTutorial() {
    if (engine::Node* arrow = GavoUtil::findFirstChildByTag(m_rootNode, kArrowTag, false); arrow != nullptr) {
        arrow->stopAllActions();
        arrow->removeFromParent();
    }
    playTimeline(m_playerDino, "mov");
    // Must be set before the scene resumes: the first hurdle is still within the tutorial
    // distance, and the next tick would show the tutorial again.
    m_tutorialDone = true;
    UserDataManager::it()->setTutorialPlayed(UserDataManager::kTutorialRunGame);
    resumeSchedulerAndActions();
    if (m_playerDino != nullptr) {
        m_playerDino->resumeSchedulerAndActions();
    }
}

// --- The finish --------------------------------------------------------------------------------

void GameRun::setCave() {
    if (m_caveLayer != nullptr && m_rootNode != nullptr) {
        // The parts leave the cave layer for the root, so the layer's x is added to keep them
        // where they are seen. With the layer at -183 a part at 400 ends up at 217.
        const float shift = m_caveLayer->getPosition().x;
        for (const char* tag : {"caveGoal", "caveCover"}) {
            if (engine::Node* part = GavoUtil::findFirstChildByTag(m_caveLayer, tag, false);
                part != nullptr) {
                moveUnder(part, m_rootNode);
                part->setPositionX(part->getPosition().x + shift);
            }
        }
    }
    finishRun();
}

void GameRun::finishRun() {
    // Both setCave and jumpFinished can lead here, and the moves below are relative, so a second
    // pass would send the player and chaser's shadow too far.
    if (m_finished) {
        return;
    }
    m_finished = true;
    ++m_finishRunCount;
    engine::log(kLogPriority, kTag, "the final run into the cave");
    if (m_playerDino != nullptr) {
        // Far enough to leave on the right: with a half width of 500 and a player 300 wide, the
        // distance is 1100 points. The shadow takes the same vector to stay underneath.
        const engine::Vec2 run(halfDesignWidth() + 2.f * m_playerDino->getContentSize().width, 0.f);
        m_playerDino->runAction(engine::MoveBy::create(kIntoCaveSeconds, run));
        if (m_playerShadow != nullptr) {
            m_playerShadow->runAction(engine::MoveBy::create(kIntoCaveSeconds, run));
        }
    }
    if (m_enemyDino != nullptr) {
        const float x = isWideScreen()
                            ? -m_designSize.width * kChaserWideShare
                            : -halfDesignWidth() - m_enemyDino->getContentSize().width * kChaserFinalShare;
        m_enemyDino->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kChaserInSeconds, engine::Vec2(x, m_enemyDino->getPosition().y)),
             engine::CallFunc::create(this, &GameRun::enemyAction)}));
    }
    if (m_enemyShadow != nullptr) {
        m_enemyShadow->runAction(engine::MoveBy::create(
            kChaserInSeconds, engine::Vec2(kShadowShare * m_enemyShadow->getContentSize().width, 0.f)));
    }
    if (m_rootNode != nullptr) {
        // Thanks come after 1 s, when the 0.7 s run into the cave is over, and gameFinish follows
        // 2 s later. The chain runs on the root, so it needs the layout to stay in place.
        m_rootNode->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kThanksDelay), engine::CallFunc::create(this, &GameRun::lastMotion),
             engine::DelayTime::create(kCompleteDelay),
             engine::CallFunc::create(this, &GameRun::gameFinish)}));
    }
    GavoSoundManager::playEffect(kRoarSound);
    setPlayerEffectVisible(false);
    if (m_playerDino != nullptr) {
        m_playerDino->removeTagStr(kJumpTag);
    }
}

void GameRun::lastMotion() {
    setPlayerEffectVisible(false);
    if (m_playerDino != nullptr) {
        // Puts the player at the right edge by absolute position, whatever the final run left
        // behind, because the "last" timeline starts from there.
        m_playerDino->setPosition(halfDesignWidth(), kLastY);
        playTimeline(m_playerDino, "last");
    }
    const std::string thanks = localized(kThanksSound);
    engine::log(kLogPriority, kTag, "thanks: %s", thanks.c_str());
    GavoSoundManager::playEffect(thanks);
}

void GameRun::gameFinish() {
    onComplete(kOnCompleteDelay);
}

// --- Helpers ---------------------------------------------------------------------------------

void GameRun::setPlayerEffectVisible(bool isVisible) {
    if (engine::Node* effect = GavoUtil::findFirstChildByTag(m_playerDino, kEffectTag, false);
        effect != nullptr) {
        effect->setVisible(isVisible);
    }
}

// A missing timeline is logged and the game goes on; a null node is passed over silently, so
// callers need not check whether a dinosaur was loaded.
void GameRun::playTimeline(engine::Node* layoutRoot, const std::string& name) {
    if (layoutRoot != nullptr && !GavoUtil::runAnimationForSequenceName(layoutRoot, name, false)) {
        engine::log(kLogPriority, kTag, "no timeline \"%s\" to play", name.c_str());
    }
}
